// Lighthouse's scores for the built page, with its mobile and its desktop settings, in Debian's
// chromium: performance, accessibility, best practices and SEO, and the audits that cost points.
//   node lighthouse.mjs SITE_DIR
// Lighthouse lives in web/bench/node_modules (12.2.3: later versions need a newer node than
// Debian's), apart from the browser tests' packages.
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';

import {serveSite} from '../serve.mjs';
import {CHROMIUM_FLAGS, puppeteer} from '../tests/harness.mjs';

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const site = process.argv[2];
const server = await serveSite(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                        args: [...CHROMIUM_FLAGS, '--remote-debugging-port=0']});
const port = Number(new URL(browser.wsEndpoint()).port);
try {
  console.log('\n| Lighthouse 12.2.3 | performance | accessibility | best practices | SEO |');
  console.log('|---|---:|---:|---:|---:|');
  const lost = [];
  for (const [name, config] of [['mobile', undefined], ['desktop', desktopConfig]]) {
    const result = await lighthouse(url, {port, output: 'json', logLevel: 'error',
                                          onlyCategories: CATEGORIES}, config);
    const {categories, audits} = result.lhr;
    const scores = CATEGORIES.map((id) => Math.round(categories[id].score * 100));
    console.log(`| ${name} | ${scores.join(' | ')} |`);
    for (const id of CATEGORIES) {
      for (const ref of categories[id].auditRefs) {
        const audit = audits[ref.id];
        if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
          lost.push(`${name}: ${audit.id} (${audit.score}) ${audit.displayValue ?? ''}`);
        }
      }
    }
  }
  if (lost.length) console.log(`\nAudits that cost points:\n${lost.join('\n')}`);
} finally {
  await browser.close();
  server.close();
}
