// Rewind: the scrubber shows earlier frames of the session, replayed, while the instrument runs
// on undisturbed; Resume from here goes on from the frame shown, dropping what came after.
import assert from 'node:assert/strict';
import {inflateRawSync} from 'node:zlib';
import {test} from 'node:test';

import {
  canvasArt, canvasPixels, click, frameArt, switchOnToMain, usePages, waitForScreen, waitFrames,
} from './harness.mjs';

const pages = usePages();
let page;

// A page that keeps every frame it presents, by the frame number the scrubber gives it: a frame
// presented while frames() is n is the one shown at frame n + 1.
async function openKeepingFrames() {
  page = await pages.open({
    prepare: (created) => created.evaluateOnNewDocument(() => {
      window.kept = {};
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        if (this.canvas.id === 'lcd' && window.qv7 && window.qv7.rewoundTo?.() == null) {
          window.kept[window.qv7.frames() + 1] = {
            frame: [...window.qv7.frameBuffer()], screen: window.qv7.screen()};
        }
        return put.apply(this, args);
      };
    }),
  });
}

// The session: ON, the reset screen (F2), DONE (F1), back to the main display, the main menu.
async function session() {
  await switchOnToMain(page);
  await click(page, '#f2');
  await waitForScreen(page, 'reset_temp_max');
  await waitFrames(page, 20);
  await click(page, '#f1');
  await waitForScreen(page, 'msg_done');
  await waitFrames(page, 20);
  await click(page, '#knob');
  await waitForScreen(page, 'main');
  await click(page, '#knob');
  await waitForScreen(page, 'main_menu');
  await waitFrames(page, 10);
}

async function scrubTo(at) {
  await page.$eval('#rewind', (rewind, value) => {
    rewind.value = String(value);
    rewind.dispatchEvent(new Event('input', {bubbles: true}));
  }, at);
  await page.waitForFunction((value) => window.qv7.rewoundTo() === value, {timeout: 10000}, at);
}

// A kept frame of the given screen, some way into it.
const keptOn = (screen) => page.evaluate((name) => {
  const frames = Object.keys(window.kept).map(Number).filter(
      (at) => window.kept[at].screen === name).sort((a, b) => a - b);
  return frames[Math.floor(frames.length / 2)];
}, screen);

test('the scrubber shows earlier frames as they were, and the instrument runs on', async () => {
  await openKeepingFrames();
  await session();
  const points = [];
  for (const screen of ['splash', 'reset_temp_max', 'msg_done', 'main']) {
    const at = await keptOn(screen);
    if (at !== undefined) points.push([screen, at]);
  }
  assert.ok(points.length >= 3, JSON.stringify(points));
  for (const [screen, at] of points) {
    const before = await page.evaluate(() => window.qv7.frames());
    await scrubTo(at);
    const expected = frameArt(await page.evaluate((n) => window.kept[n].frame, at));
    const {pixels} = await canvasPixels(page);
    assert.equal(canvasArt(pixels, [0, 0, 0]), expected, `${screen} at frame ${at}`);
    assert.match(await page.$eval('#rewind-where', (element) => element.textContent),
                 new RegExp(`frame ${at},.*screen ${screen}`));
    // Undisturbed: still on the main menu, frames still coming.
    await waitFrames(page, 3);
    assert.ok(await page.evaluate(() => window.qv7.frames()) > before);
    assert.equal(await page.evaluate(() => window.qv7.screen()), 'main_menu');
  }
  // At the right end the scrubber shows now again.
  await page.$eval('#rewind', (rewind) => {
    rewind.value = rewind.max;
    rewind.dispatchEvent(new Event('input', {bubbles: true}));
  });
  await page.waitForFunction(() => window.qv7.rewoundTo() === null);
  await waitFrames(page, 2);
  const {pixels} = await canvasPixels(page);
  assert.equal(canvasArt(pixels, [0, 0, 0]),
               frameArt(await page.evaluate(() => [...window.qv7.frameBuffer()])));
});

test('Resume from here goes on from the frame shown, and the session drops what came after',
     async () => {
       await openKeepingFrames();
       await page.browserContext().overridePermissions(
           page.url().split('#')[0], ['clipboard-read', 'clipboard-write']);
       await session();
       const at = await keptOn('reset_temp_max');
       await scrubTo(at);
       await page.click('#resume');
       await waitForScreen(page, 'reset_temp_max');
       assert.equal(await page.$eval('#status', (element) => element.textContent), 'On');
       const frames = await page.evaluate(() => window.qv7.frames());
       assert.ok(frames >= at && frames < at + 100, `frame ${frames} after resuming at ${at}`);
       // The session goes on from there: F2 now goes back to the main display.
       await click(page, '#f2');
       await waitForScreen(page, 'main');
       const link = await page.evaluate(() => window.qv7.shareLink());
       const script = inflateRawSync(Buffer.from(link.split('#session=v1.')[1], 'base64url'))
                          .toString('utf8');
       const commands = script.split('\n').filter(
           (line) => line && !line.startsWith('#') && !line.startsWith('wait'));
       assert.deepEqual(commands, ['on', 'press f2', 'press f2']);
     });
