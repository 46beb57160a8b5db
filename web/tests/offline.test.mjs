// Offline and installable: after one visit the page opens and runs with no network, from the
// service worker's cache; a new build's worker replaces the cache of the old one.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cp, mkdtemp, readFile, rm, appendFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {ROOT, SITE, switchOnToMain, usePages} from './harness.mjs';
import {serveSite} from '../serve.mjs';

const pages = usePages();
let page;

async function controlled() {
  await page.waitForFunction(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  }, {timeout: 15000});
}

const cacheNames = () => page.evaluate(() => caches.keys());

test('the manifest names the page, its icons and a standalone display', async () => {
  page = await pages.open();
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const json = await response.json();
    const icons = [];
    for (const icon of json.icons) {
      const picture = new Image();
      picture.src = new URL(icon.src, link.href).href;
      await picture.decode();
      icons.push([icon.sizes, `${picture.naturalWidth}x${picture.naturalHeight}`]);
    }
    return {json, icons};
  });
  assert.equal(manifest.json.display, 'standalone');
  assert.equal(manifest.json.start_url, './');
  assert.match(manifest.json.name, /QV-7/);
  assert.match(manifest.json.theme_color, /^#[0-9a-f]{6}$/);
  for (const [sizes, natural] of manifest.icons) assert.equal(natural, sizes);
  assert.ok(manifest.icons.some(([sizes]) => Number.parseInt(sizes, 10) >= 144),
            'an icon big enough to install');
});

// The page served by a server of its own, which the test stops: the browser's offline mode
// does not reach a service worker's own fetches, and the server gone is a network cut for both.
test('loaded once, the page opens and runs with the network cut', async () => {
  const server = await serveSite(SITE, 0);
  let stopped = false;
  const stop = () => {
    if (stopped) return Promise.resolve();
    stopped = true;
    server.closeAllConnections();
    return new Promise((done) => server.close(done));
  };
  try {
    page = await pages.open();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await controlled();
    const names = await cacheNames();
    const version =
        /const VERSION = '([0-9a-f]+)'/.exec(await readFile(join(SITE, 'sw.js'), 'utf8'))[1];
    assert.equal(names.length, 1);
    assert.ok(names[0].endsWith(version), `${names[0]} is not of version ${version}`);

    await stop();
    await page.setOfflineMode(true);
    // The network is really gone: what the cache lacks fails.
    assert.equal(
        await page.evaluate(() => fetch('missing.txt').then(() => 'fetched', () => 'failed')),
        'failed');
    await page.reload();
    await page.waitForFunction(() => window.qv7 !== undefined);
    await page.evaluate(() => window.qv7.ready);
    await switchOnToMain(page);
    // A page opened with a fragment (a shared link) is the page too.
    await page.goto(`${page.url().split('#')[0]}#session=v9.x`);
    await page.reload();
    await page.waitForFunction(() => window.qv7 !== undefined);
    await page.evaluate(() => window.qv7.ready);
    assert.equal(await page.$eval('#shared', (element) => element.hidden), false);
    await page.setOfflineMode(false);
    // Requests that failed for want of the network were meant to; any other error still counts.
    const cut = /^console: Failed to load resource: net::ERR_(FAILED|INTERNET_DISCONNECTED)$/;
    page.problems.splice(0, Infinity, ...page.problems.filter((problem) => !cut.test(problem)));
  } finally {
    await stop();
  }
});

let copy;
before(async () => {
  copy = await mkdtemp(join(tmpdir(), 'qv7-site-'));
});
after(async () => {
  await rm(copy, {recursive: true, force: true});
});

test('a new build replaces the old cache', async () => {
  await cp(SITE, copy, {recursive: true});
  const server = await serveSite(copy, 0);
  try {
    page = await pages.open();
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await controlled();
    const [before] = await cacheNames();
    // A change to one file, and the service worker written again as the build writes it.
    await appendFile(join(copy, 'style.css'), '\n/* changed */\n');
    execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${join(ROOT, 'web/service_worker.js')}`,
                           '-P', join(ROOT, 'web/service_worker.cmake')]);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async (old) => {
      const names = await caches.keys();
      return names.length === 1 && names[0] !== old;
    }, {timeout: 15000}, before);
    const style = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.match('style.css')).text();
    });
    assert.match(style, /changed/);
  } finally {
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  }
});
