// The page for everyone: no accessibility violation that axe-core finds, on a desktop and on two
// phone sizes, with every control in view and Play open; no sideways scrolling; targets big
// enough for a finger; the LCD still in whole device pixels; and the whole instrument worked
// from the keyboard alone.
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {describe, test} from 'node:test';

import {
  LCD_UNLIT, lcdBlockProblems, screen, status, switchOnToMain, usePages, waitForScreen,
  waitFrames,
} from './harness.mjs';

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const pages = usePages();
let page;

async function axeViolations() {
  await page.addScriptTag({path: AXE});
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {resultTypes: ['violations']});
    return result.violations.map((violation) => `${violation.id}: ${violation.help} (` +
        violation.nodes.map((node) => node.target.join(' ')).join(', ') + ')');
  });
}

// Controls smaller than 44 x 44 CSS pixels: buttons, inputs (a check box by its label, which
// takes its clicks) and links.
function smallTargets() {
  return page.evaluate(() => {
    const small = [];
    for (const element of document.querySelectorAll('button, input, a[href], select')) {
      if (element.closest('[hidden]') || element.closest('dialog:not([open])')) continue;
      const target = element.type === 'checkbox' ? element.closest('label') : element;
      const box = target.getBoundingClientRect();
      if (box.width < 44 - 0.01 || box.height < 44 - 0.01) {
        small.push(`${element.id || element.textContent}: ${box.width} x ${box.height}`);
      }
    }
    return small;
  });
}

const SIZES = [
  // [width, height, device pixel ratio]
  [1280, 800, 1],
  [390, 844, 3],
  [320, 640, 2],
  [320, 640, 1],
];

describe('every size', () => {
  for (const [width, height, ratio] of SIZES) {
    test(`${width}x${height} at ratio ${ratio}: no violation, no sideways scroll, big targets, ` +
         'a crisp LCD', async () => {
      page = await pages.open({width, height, ratio});
      await switchOnToMain(page);
      await page.click('#play-open');
      assert.equal(await page.$eval('#play-dialog', (dialog) => dialog.open), true);
      // A refused count shows its reason too.
      await page.click('#z-count', {count: 3});
      await page.keyboard.type('5000');
      await page.keyboard.press('Tab');
      assert.equal(await page.$eval('#z-count', (box) => box.getAttribute('aria-invalid')), 'true');
      await page.click('#read');
      await page.waitForFunction(() => document.getElementById('lcd-read').textContent !== '');

      assert.deepEqual(await axeViolations(), []);
      const [scrollWidth, innerWidth] = await page.evaluate(
          () => [document.documentElement.scrollWidth, window.innerWidth]);
      assert.ok(scrollWidth <= innerWidth, `${scrollWidth} px of content in ${innerWidth}`);
      if (width < 600) assert.deepEqual(await smallTargets(), []);
      const face = await page.$eval('.face', (element) => element.getBoundingClientRect().width);
      assert.ok(face <= width - 16 + 0.01 && face >= Math.min(336, width - 16) - 0.01,
                `face ${face} px wide`);
      const frame = await page.evaluate(() => [...window.qv7.frameBuffer()]);
      await page.evaluate(() => window.scrollTo(0, 0));
      assert.deepEqual(await lcdBlockProblems(page, frame, [0, 0, 0], LCD_UNLIT), []);
    });
  }
});

describe('the keyboard alone', () => {
  test('Tab goes through the panel from ON, and every control works from the keyboard',
       async () => {
         page = await pages.open({width: 1280, height: 800});
         const order = [];
         for (let i = 0; i < 20; ++i) {
           await page.keyboard.press('Tab');
           order.push(await page.evaluate(() => document.activeElement.id));
         }
         assert.deepEqual(order, [
           'on', 'off', 'f1', 'knob', 'f2', 'cw', 'ccw', 'y', 'y-count', 'z', 'z-count',
           'switch-calibrate', 'switch-keyfast', 'preset-1g', 'preset-0g', 'preset-left',
           'preset-right', 'preset-down', 'cal-1g', 'cal-0g',
         ]);

         const focus = (id) => page.focus(`#${id}`);
         // ON from the keyboard; then the arrow keys work the instrument with the focus on a
         // button of the face or of the tools.
         await focus('on');
         await page.keyboard.press('Enter');
         await page.waitForFunction(
             () => document.getElementById('status').textContent === 'On', {timeout: 10000});
         await waitForScreen(page, 'main');
         await focus('preset-left');
         await page.keyboard.press('ArrowDown');  // F2
         await waitForScreen(page, 'reset_temp_max');
         await focus('off');
         await page.keyboard.press('ArrowUp');  // F1
         await waitForScreen(page, 'msg_done');
         // Space on a key area presses that key; on the knob area, the knob.
         await focus('knob');
         await page.keyboard.press(' ');
         await waitForScreen(page, 'main');
         await page.keyboard.press('Enter');
         await waitForScreen(page, 'main_menu');
         await focus('cw');
         await page.keyboard.press('Enter');  // clockwise: DISPLAY SETUP
         await waitFrames(page, 2);
         await focus('ccw');
         await page.keyboard.press(' ');  // back to EXIT
         await waitFrames(page, 2);
         await focus('f2');
         await page.keyboard.press('ArrowRight');  // an arrow on a key area: clockwise
         await waitFrames(page, 2);
         await page.keyboard.press('ArrowLeft');
         await waitFrames(page, 2);
         await focus('f1');
         await page.keyboard.press('Enter');  // F1 on EXIT: the previous row, none; stays
         await waitFrames(page, 2);
         await focus('knob');
         await page.keyboard.press('Enter');
         await waitForScreen(page, 'main');

         // In a number box the arrows step the count and leave the instrument alone.
         await focus('y-count');
         await page.keyboard.press('ArrowUp');
         await waitFrames(page, 3);
         assert.equal(await screen(page), 'main');
         await page.keyboard.press('Enter');
         assert.equal(await page.$eval('#y', (slider) => slider.value), '2049');
         // Switches with Space, presets and calibrations with Enter.
         await focus('switch-calibrate');
         await page.keyboard.press(' ');
         assert.equal(await page.$eval('#switch-calibrate', (box) => box.checked), true);
         await focus('preset-1g');
         await page.keyboard.press('Enter');
         // Taken between two passes, as a click is.
         await page.waitForFunction(() => document.getElementById('z-count').value === '2012');
         await focus('cal-1g');
         await page.keyboard.press('Enter');
         // Play opens and closes from the keyboard; Escape closes it too.
         await focus('play-open');
         await page.keyboard.press('Enter');
         assert.equal(await page.evaluate(() => document.activeElement.id), 'play');
         await focus('play-close');
         await page.keyboard.press('Enter');
         assert.equal(await page.$eval('#play-dialog', (dialog) => dialog.open), false);
         assert.equal(await page.evaluate(() => document.activeElement.id), 'play-open');
         // R reads the display, wherever the focus is but a box typed into.
         await focus('preset-0g');
         await page.keyboard.press('r');
         await page.waitForFunction(() => document.getElementById('lcd-read').textContent !== '');
         // OFF from the keyboard.
         await focus('off');
         await page.keyboard.press(' ');
         await page.waitForFunction(
             () => document.getElementById('status').textContent === 'Off', {timeout: 10000});
         assert.equal(await status(page), 'Off');
       });
});

describe('the LCD as text', () => {
  const live = () => page.$eval('#lcd-live', (element) => element.textContent);
  const label = () => page.$eval('#lcd', (element) => element.getAttribute('aria-label'));
  // Waits until the live region has said `lines`, and checks the display's name and text().
  async function announced(lines) {
    try {
      await page.waitForFunction((expected) => document.getElementById('lcd-live')
                                                   .textContent.trim() === expected,
                                 {timeout: 5000}, lines.join('\n'));
    } catch {
      assert.fail(`the live region says ${JSON.stringify(await live())}, not ${lines}`);
    }
    assert.deepEqual(await page.evaluate(() => window.qv7.text()), lines);
    assert.equal(await label(), `Instrument display: ${lines.join('. ')}`);
  }

  test('three screens read and announced as they come; figures only when asked', async () => {
    page = await pages.open();
    await switchOnToMain(page);
    // The main display: the cycle counters and the maxima; the splash before it is not read.
    await announced(['0      +0.0', '+0.0', '0      +0.0']);
    await page.click('#f2');
    await waitForScreen(page, 'reset_temp_max');
    await announced(['RESET', 'TEMP MAX', 'VALUES', 'RESET']);
    await page.click('#f1');
    await waitForScreen(page, 'msg_done');
    await announced(['MESSAGE', 'DONE']);
    await page.click('#knob');
    await waitForScreen(page, 'main');
    await page.click('#knob');
    await waitForScreen(page, 'main_menu');
    await announced(['MAIN MENU', 'EXIT', 'MENU']);
    // A key that changes the screen's text without leaving it is read too.
    await page.keyboard.press('ArrowRight');
    await announced(['MAIN MENU', 'DISPLAY', 'SETUP']);

    // Back on the main display, figures that change by themselves are not announced.
    await page.keyboard.press('ArrowLeft');
    await announced(['MAIN MENU', 'EXIT', 'MENU']);
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'main');
    await page.waitForFunction(() => document.getElementById('lcd-live').textContent
                                         .startsWith('0 '));
    const said = await live();
    await page.click('#preset-0g');
    await page.waitForFunction((before) => window.qv7.text().join('\n') !== before.trim(),
                               {timeout: 5000}, said);
    await waitFrames(page, 25);
    assert.equal(await live(), said);
    // Asked for, they are read; asked again at once, they are read a few seconds later.
    await page.keyboard.press('r');
    const first = await page.$eval('#lcd-read', (element) => element.textContent);
    assert.equal(first, (await page.evaluate(() => window.qv7.text())).join('\n'));
    await page.click('#preset-down');
    await page.keyboard.press('r');
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(await page.$eval('#lcd-read', (element) => element.textContent), first);
    await page.waitForFunction((before) => document.getElementById('lcd-read').textContent !==
                                           before, {timeout: 5000}, first);
  });
});
