// Takes the README's pictures of the page in Debian's chromium: on a desktop (docs/web.png) and
// on a 390 px phone (docs/web-phone.png), each on the main display.
//   node web/screenshots.mjs build-web/site docs
import {join} from 'node:path';

import puppeteer from 'puppeteer-core';

import {serveSite} from './serve.mjs';
import {CHROMIUM_FLAGS} from './tests/harness.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error('usage: node web/screenshots.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const server = await serveSite(site, 0);
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                        args: CHROMIUM_FLAGS});
try {
  for (const [name, width, height, fullPage] of [['web.png', 720, 640, true],
                                                 ['web-phone.png', 390, 844, false]]) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 1});
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.evaluate(() => window.qv7.ready);
    await page.click('#on');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'On',
                               {timeout: 10000});
    await page.click('#preset-1g');
    await new Promise((resolve) => setTimeout(resolve, 600));
    await page.screenshot({path: join(out, name), fullPage});
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
