// The page in a real browser: what a user sees and does, read back through the page's own
// elements, the window.qv7 API and the canvas's pixels.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {
  canvasArt, canvasPixels, click, goldenArt, LCD_UNLIT, presentedArt, screen, status,
  switchOnToMain, typeCount, usePages, waitForScreen, waitFrames,
} from './harness.mjs';

const pages = usePages();
let page;

describe('power', () => {
  test('the page loads off, with an empty LCD and the LED red as in the window', async () => {
    page = await pages.open();
    assert.equal(await status(page), 'Off');
    assert.equal(await screen(page), 'none');
    assert.equal(await page.evaluate(() => window.qv7.frames()), 0);
    assert.equal(await page.evaluate(() => window.qv7.led()), true);
    assert.equal(await page.$eval('#led', (led) => led.dataset.lit), 'true');
    const frame = await page.evaluate(() => [...window.qv7.frameBuffer()]);
    assert.deepEqual(frame, new Array(1024).fill(0));
  });

  test('ON plays the splash, then the main display on the canvas as the golden frame',
       async () => {
         page = await pages.open();
         await page.click('#on');
         assert.equal(await status(page), 'Starting');
         await waitFrames(page, 40);
         assert.equal(await status(page), 'Starting');
         const splash = await presentedArt(page);
         assert.match(splash, /#/, 'the splash shows something');

         await switchOnToMain(page);
         const golden = await goldenArt('main_level');
         assert.notEqual(splash, golden);
         assert.equal(await presentedArt(page), golden);
         const {pixels} = await canvasPixels(page);
         assert.equal(canvasArt(pixels, [0, 0, 0]), golden);
         assert.equal(await page.evaluate(() => window.qv7.led()), false, 'dark from the first pass');
       });

  test('OFF stops the frames and keeps the last picture', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    await page.click('#off');
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Off');
    const frames = await page.evaluate(() => window.qv7.frames());
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(await page.evaluate(() => window.qv7.frames()), frames);
    assert.equal(await presentedArt(page), await goldenArt('main_level'));
  });
});

describe('keys', () => {
  test('F2 opens the reset screen, and its F1 confirms', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    await click(page, '#f2');
    assert.equal(await screen(page), 'reset_temp_max');
    assert.equal(await presentedArt(page), await goldenArt('reset_temp_max_en'));
    await click(page, '#f1');
    assert.equal(await screen(page), 'msg_done');
  });

  test('two clicks within one frame: the second key is lost', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    // F2 opens the reset screen; a second F2 taken there would go back to the main display.
    await page.$eval('#f2', (f2) => {
      f2.click();
      f2.click();
    });
    await waitFrames(page, 4);
    assert.equal(await screen(page), 'reset_temp_max');
  });

  test('the keyboard works the keys while no control has the focus', async () => {
    page = await pages.open();
    await switchOnToMain(page);  // a click on ON leaves the focus off the button
    const steps = [
      ['ArrowDown', 'reset_temp_max'],  // F2
      ['ArrowUp', 'msg_done'],          // F1
      ['Enter', 'main'],                // any key leaves the message
      [' ', 'main_menu'],               // SELECT
    ];
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      await waitForScreen(page, expected);
    }
    // Clockwise to DISPLAY SETUP, anticlockwise back to EXIT: SELECT returns to the main display.
    await page.keyboard.press('ArrowRight');
    await waitFrames(page, 2);
    await page.keyboard.press('ArrowLeft');
    await waitFrames(page, 2);
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'main');
  });

  test('arrow keys on a focused slider move the slider, not the instrument', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    await page.focus('#y');
    await page.keyboard.press('ArrowUp');
    await waitFrames(page, 3);
    assert.equal(await screen(page), 'main');
    assert.equal(await page.$eval('#y-count', (box) => box.value), '2049');
  });

  test('the wheel over the knob turns it one step per notch or per 100 pixels', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    await click(page, '#knob');
    assert.equal(await screen(page), 'main_menu');
    // A smooth device (a touchpad) reports pixels without whole notches: 40 + 40 + 40 pixels
    // down is one step clockwise, to DISPLAY SETUP. (The browser's own wheel events, as the
    // test driver makes them, always come in notches.)
    for (let i = 0; i < 3; ++i) {
      await page.$eval('#knob', (knob) => knob.dispatchEvent(
          new WheelEvent('wheel', {deltaY: 40, deltaMode: 0, bubbles: true, cancelable: true})));
      await waitFrames(page, 2);
    }
    await click(page, '#knob');
    assert.equal(await screen(page), 'display_setup');
    // Its rows: DONE, contrast, backlight, language. A mouse's notches, whatever their pixel
    // size: down, down, up is row 1.
    const knob = await page.$('#knob');
    await knob.hover();
    for (const deltaY of [40, 40, -40]) {
      await page.mouse.wheel({deltaY});
      await waitFrames(page, 2);
    }
    await click(page, '#knob');
    assert.equal(await screen(page), 'contrast');
  });
});

describe('sliders and the LED', () => {
  test('a typed count past a cycle threshold lights the LED; a key darkens it', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    assert.equal(await page.$eval('#led', (led) => led.dataset.lit), 'false');
    await typeCount(page, 'y-count', 4096);
    await typeCount(page, 'z-count', 0);
    assert.equal(await page.$eval('#y', (slider) => slider.value), '4096');
    await page.waitForFunction(() => window.qv7.led(), {timeout: 5000});
    assert.equal(await page.$eval('#led', (led) => led.dataset.lit), 'true');
    await click(page, '#cw');  // acknowledges, and opens MAX VALUES
    await waitFrames(page, 1);
    assert.equal(await page.evaluate(() => window.qv7.led()), false);
    assert.equal(await page.$eval('#led', (led) => led.dataset.lit), 'false');
  });

  test('presets set both counts; a count that is no count is refused beside its box',
       async () => {
         page = await pages.open();
         const counts = () => page.evaluate(() => ['y-count', 'z-count', 'y', 'z'].map(
             (id) => document.getElementById(id).value));
         const refusal = () => page.$eval('#y-count', (box) => ({
           invalid: box.getAttribute('aria-invalid'),
           why: [...box.ariaDescribedByElements ?? []].map((e) => e.textContent).join(' ') ||
                document.getElementById(box.getAttribute('aria-describedby')).textContent,
         }));
         await page.click('#preset-1g');
         assert.deepEqual(await counts(), ['2029', '2012', '2029', '2012']);
         await page.click('#preset-down');
         assert.deepEqual(await counts(), ['2031', '2167', '2031', '2167']);
         const cases = [
           // [typed, the reason's words]
           ['4097', /4097 is outside the slider's range, 0 to 4096/],
           ['5000', /5000 is outside/],
           ['12.5', /12\.5 is not a whole number/],
           ['-1', /-1 is outside/],
         ];
         for (const [bad, why] of cases) {
           await typeCount(page, 'y-count', bad);
           // The typed value stays for the user to see and mend; the slider keeps its count.
           assert.deepEqual(await counts(), [bad, '2167', '2031', '2167'], bad);
           const {invalid, why: said} = await refusal();
           assert.equal(invalid, 'true', bad);
           assert.match(said, why);
         }
         await typeCount(page, 'y-count', 100);
         assert.deepEqual(await counts(), ['100', '2167', '100', '2167']);
         assert.deepEqual(await refusal(), {invalid: null, why: ''});
       });
});
