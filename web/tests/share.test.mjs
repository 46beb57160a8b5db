// Share: a session put into a link replays in another page, after the visitor's click; links
// too long or damaged say so and leave the instrument working.
import assert from 'node:assert/strict';
import {deflateRawSync} from 'node:zlib';
import {describe, test} from 'node:test';

import {click, presentedArt, status, switchOnToMain, usePages, waitForScreen} from './harness.mjs';

const pages = usePages();
let page;

const base64url = (bytes) => Buffer.from(bytes).toString('base64url');
const linkOf = (url, script) => `${url}#session=v1.${base64url(deflateRawSync(script))}`;

async function openAt(link) {
  page = await pages.open();
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForFunction(() => window.qv7 !== undefined);
  await page.evaluate(() => window.qv7.ready);
  return page;
}

const pageUrl = async () => (await page.evaluate(() => location.href)).split('#')[0];

describe('a shared session', () => {
  test('Share copies a link; opened, it waits for the click, then replays the session',
       async () => {
         page = await pages.open();
         await page.browserContext().overridePermissions(
             await pageUrl(), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
         await switchOnToMain(page);
         await click(page, '#f2');
         await click(page, '#f1');
         await waitForScreen(page, 'msg_done');
         await click(page, '#knob');
         await waitForScreen(page, 'main');
         await page.click('#preset-1g');
         await page.click('#off');
         await page.waitForFunction(() => document.getElementById('status').textContent === 'Off');
         const shown = await presentedArt(page);
         await page.click('#share');
         await page.waitForFunction(
             () => /Link copied/.test(document.getElementById('share-result').textContent));
         const link = await page.evaluate(() => navigator.clipboard.readText());
         assert.equal(link, await page.evaluate(() => window.qv7.shareLink()));
         assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#session=v1\.[A-Za-z0-9_-]+$/);

         await openAt(link);
         assert.equal(await page.$eval('#shared', (element) => element.hidden), false);
         assert.match(await page.$eval('#shared-what', (element) => element.textContent),
                      /shared session of \d+ steps/);
         // Nothing plays before the visitor asks.
         await new Promise((resolve) => setTimeout(resolve, 300));
         assert.equal(await status(page), 'Off');
         assert.equal(await page.evaluate(() => window.qv7.frames()), 0);
         await page.click('#play-shared');
         await page.waitForFunction(
             () => /^(PASS|FAIL|ERROR)/.test(document.getElementById('play-result').textContent),
             {timeout: 30000});
         assert.equal(await page.$eval('#play-result', (result) => result.textContent),
                      'PASS shared');
         assert.equal(await presentedArt(page), shown);
         assert.deepEqual(await page.$eval('#y-count', (box) => box.value), '2029');
       });

  test('a session too long for a link says so', async () => {
    page = await pages.open();
    const made = await page.evaluate(async () => {
      const {sessionLink} = await import('./share.js');
      // A long session: 256 KB of slider moves and waits from a simple generator.
      let seed = 1;
      let script = '';
      while (script.length < 256 * 1024) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        script += `y ${seed % 4097}\nwait ${1 + (seed >> 12) % 97}\n`;
      }
      return sessionLink(location.href, script);
    });
    assert.ok(made.tooLong > 32 * 1024, JSON.stringify(made).slice(0, 80));
    assert.equal(made.link, undefined);
  });
});

describe('damaged links', () => {
  const cases = [
    // [what, fragment, the message's reason]
    ['characters no session has', '#session=v1.abc$%', /characters a session never has/],
    ['data that is no deflate stream', `#session=v1.${base64url(Buffer.from('not deflate'))}`,
     /damaged/],
    ['a link cut short', null, /damaged/],
    ['another version', '#session=v9.AAAA', /another version/],
    ['a bomb', `#session=v1.${base64url(deflateRawSync(Buffer.alloc(4 << 20, 0x61)))}`,
     /more than 1024 KB/],
    ['bytes that are no text', `#session=v1.${base64url(deflateRawSync(Buffer.from([0xff, 0xfe, 0])))}`,
     /does not hold text/],
    ['control characters', `#session=v1.${base64url(deflateRawSync('on\n\x01\n'))}`,
     /characters a script never has/],
  ];
  for (const [what, fragment, reason] of cases) {
    test(`${what}: a clear message, and the instrument still works`, async () => {
      page = await pages.open();
      let hash = fragment;
      if (hash === null) {
        const whole = linkOf('', 'on\nwait 100\npress f2\nwait 50\noff\n'.repeat(20));
        hash = whole.slice(0, whole.length - 12);
      }
      await openAt(`${await pageUrl()}${hash}`);
      assert.equal(await page.$eval('#shared', (element) => element.hidden), false);
      assert.equal(await page.$eval('#play-shared', (element) => element.hidden), true);
      const message = await page.$eval('#shared-what', (element) => element.textContent);
      assert.match(message, /cannot be played/);
      assert.match(message, reason);
      await switchOnToMain(page);
    });
  }

  test('a hand-edited script that reads but does not parse plays as an ERROR', async () => {
    page = await pages.open();
    await openAt(linkOf(await pageUrl(), 'on\nfly to the moon\n'));
    await page.click('#play-shared');
    await page.waitForFunction(
        () => /^(PASS|FAIL|ERROR)/.test(document.getElementById('play-result').textContent),
        {timeout: 30000});
    assert.match(await page.$eval('#play-result', (result) => result.textContent),
                 /^ERROR shared: shared\.qv7:2: /);
    await switchOnToMain(page);
  });
});
