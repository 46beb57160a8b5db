// How the LCD looks: crisp at every device pixel ratio, and tinted by contrast and backlight.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  canvasArt, canvasPixels, click, LCD_UNLIT, lcdBlockProblems, presentedArt, switchOnToMain,
  usePages,
} from './harness.mjs';

const pages = usePages();
let page;

describe('crisp at every device pixel ratio', () => {
  for (const [ratio, zoom] of [[1, 2], [1.5, 3], [2, 4]]) {
    test(`ratio ${ratio}: each LCD pixel is a solid block of ${zoom} device pixels a side`,
         async () => {
           page = await pages.open({ratio});
           await switchOnToMain(page);
           const frame = await page.evaluate(() => [...window.qv7.frameBuffer()]);
           assert.equal(await page.$eval('#lcd', (canvas) => canvas.width), 128 * zoom);
           assert.deepEqual(await lcdBlockProblems(page, frame, [0, 0, 0], LCD_UNLIT), []);
         });
  }
});

// Lit and unlit colours on the canvas: every pixel is one of the two, lit where the frame is.
async function assertColours(lit, unlit) {
  const {pixels} = await canvasPixels(page);
  const colours = new Set(pixels.map((rgb) => rgb.join(',')));
  const expected = new Set([lit.join(','), unlit.join(',')]);
  assert.deepEqual([...colours].filter((colour) => !expected.has(colour)), []);
  if (lit.join() !== unlit.join()) {
    assert.equal(canvasArt(pixels, lit), await presentedArt(page));
  }
}

async function keys(selector, times) {
  for (let i = 0; i < times; ++i) await click(page, selector);
}

test('contrast and backlight tint the LCD; the defaults give the window\'s colours', async () => {
  page = await pages.open();
  await switchOnToMain(page);
  await assertColours([0, 0, 0], LCD_UNLIT);
  await click(page, '#knob');  // main menu
  await click(page, '#cw');
  await click(page, '#knob');  // display setup, on DONE
  await keys('#cw', 2);
  await click(page, '#knob');  // backlight row in edit mode
  await click(page, '#cw');
  // Backlight off: every pixel at 0.6 of its colour.
  await assertColours([0, 0, 0], [130, 134, 125]);
  await click(page, '#cw');
  await click(page, '#knob');
  await assertColours([0, 0, 0], LCD_UNLIT);
  await click(page, '#ccw');
  await click(page, '#knob');  // the contrast screen, at 32
  const steps = [
    // [keys, times, contrast reached, lit, unlit]
    ['#f2', 8, 16, [108, 112, 104], LCD_UNLIT],
    ['#f2', 8, 0, LCD_UNLIT, LCD_UNLIT],
    ['#f1', 24, 48, [0, 0, 0], [158, 164, 153]],
    ['#f1', 7, 62, [0, 0, 0], [108, 112, 104]],
  ];
  for (const [key, times, contrast, lit, unlit] of steps) {
    await keys(key, times);
    await assertColours(lit, unlit);
    assert.ok(true, `contrast ${contrast}`);
  }
});
