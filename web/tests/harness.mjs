// What the browser tests share: the page served on a free port, Debian's chromium driven
// headless, and reading the instrument and the LCD canvas back.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {dirname, join, resolve} from 'node:path';
import {after, afterEach, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

// The benchmarks drive chromium with this same puppeteer-core (web/bench/ has an older one,
// Lighthouse's own).
export {puppeteer};

import {serveSite} from '../serve.mjs';

const HERE = dirname(fileURLToPath(import.meta.url));
export const ROOT = resolve(HERE, '../..');
export const SITE = process.env.QV7_SITE ?? join(ROOT, 'build-web/site');
export const LCD_UNLIT = [216, 224, 208];  // the window's unlit pixel

// CI runs as root, where chromium's sandbox cannot start.
export const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run'];

export async function startSession() {
  const server = await serveSite(SITE, 0);
  const browser = await puppeteer.launch({
    executablePath: process.env.QV7_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// One browser for a test file. Tests open their pages through open(options) (the options of
// openPage); after each test its pages are closed, and the test fails when one logged an error.
export function usePages() {
  let session;
  let opened = [];
  before(async () => {
    session = await startSession();
  });
  after(async () => {
    await session.close();
  });
  afterEach(async () => {
    const pages = opened;
    opened = [];
    const problems = [];
    for (const page of pages) {
      problems.push(...page.problems);
      await page.close();
    }
    assert.deepEqual(problems, [], 'the page logged errors');
  });
  return {
    async open(options) {
      const page = await openPage(session, options);
      opened.push(page);
      return page;
    },
  };
}

// A fresh page with the module loaded. page.problems collects console errors and uncaught
// exceptions. prepare(page) runs before the page loads.
export async function openPage(session, {ratio = 1, width = 720, height = 640, prepare} = {}) {
  const page = await session.browser.newPage();
  if (prepare) await prepare(page);
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => page.problems.push(`page error: ${error.message}`));
  await page.setViewport({width, height, deviceScaleFactor: ratio});
  await page.goto(session.url);
  await page.waitForFunction(() => window.qv7 !== undefined);
  await page.evaluate(() => window.qv7.ready);
  return page;
}

export const screen = (page) => page.evaluate(() => window.qv7.screen());
export const status = (page) => page.$eval('#status', (element) => element.textContent);

export async function waitForScreen(page, name) {
  try {
    await page.waitForFunction((expected) => window.qv7.screen() === expected, {timeout: 5000},
                               name);
  } catch {
    throw new Error(`expected screen ${name}, still ${await screen(page)}`);
  }
}

// Waits until the instrument has run n more frames.
export async function waitFrames(page, n) {
  const start = await page.evaluate(() => window.qv7.frames());
  await page.waitForFunction((until) => window.qv7.frames() >= until, {timeout: 10000},
                             start + n);
}

export async function switchOnToMain(page) {
  await page.click('#on');
  await page.waitForFunction(
      () => document.getElementById('status').textContent === 'On', {timeout: 10000});
  await waitForScreen(page, 'main');
}

// A key from a control, then the two frames that take it and draw its effect.
export async function click(page, selector) {
  await page.click(selector);
  await waitFrames(page, 2);
}

// A frame as text art: 64 lines of 128 characters, '#' lit.
export function frameArt(frame) {
  const lines = [];
  for (let y = 0; y < 64; ++y) {
    let line = '';
    for (let x = 0; x < 128; ++x) line += (frame[(y >> 3) * 128 + x] >> (y & 7)) & 1 ? '#' : '.';
    lines.push(line);
  }
  return lines.join('\n');
}

export async function goldenArt(name) {
  return (await readFile(join(ROOT, 'tests/golden', `${name}.txt`), 'utf8')).trimEnd();
}

export async function presentedArt(page) {
  return frameArt(await page.evaluate(() => [...window.qv7.frameBuffer()]));
}

// The canvas's backing store read back, one [r, g, b] per LCD pixel (the top left device pixel
// of its block), with the block size.
export async function canvasPixels(page) {
  return page.$eval('#lcd', (canvas) => {
    const zoom = canvas.width / 128;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = [];
    for (let y = 0; y < 64; ++y) {
      for (let x = 0; x < 128; ++x) {
        const at = (y * zoom * canvas.width + x * zoom) * 4;
        pixels.push([data[at], data[at + 1], data[at + 2]]);
      }
    }
    return {zoom, pixels};
  });
}

// The canvas as text art: pixels of the lit colour are '#'.
export function canvasArt(pixels, lit) {
  const lines = [];
  for (let y = 0; y < 64; ++y) {
    let line = '';
    for (let x = 0; x < 128; ++x) {
      const [r, g, b] = pixels[y * 128 + x];
      line += r === lit[0] && g === lit[1] && b === lit[2] ? '#' : '.';
    }
    lines.push(line);
  }
  return lines.join('\n');
}

// Sets a slider's number box as a user types a count and presses Enter.
export async function typeCount(page, id, count) {
  await page.click(`#${id}`, {count: 3});
  await page.keyboard.type(String(count));
  await page.keyboard.press('Enter');
}

// Checks a screenshot of the whole page: every LCD pixel must be a solid square of zoom by zoom
// device pixels in its colour (lit when the presented frame has it lit). The browser places the
// canvas on whole device pixels, rounding a layout position that falls between two (how it
// rounds is its own business), so the canvas is looked for within two device pixels of where
// the layout puts it. Returns the problems
// found where the canvas matches best, at most a few.
export async function lcdBlockProblems(page, frame, lit, unlit) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png, frame, lit, unlit) => {
    const ratio = window.devicePixelRatio;
    const canvas = document.getElementById('lcd');
    const zoom = canvas.width / 128;
    const box = canvas.getBoundingClientRect();
    if (Math.abs(box.width * ratio - 128 * zoom) > 0.05) {
      return [`canvas ${box.width * ratio} device pixels wide, not ${128 * zoom}`];
    }
    const image = new Image();
    image.src = `data:image/png;base64,${png}`;
    await image.decode();
    const copy = document.createElement('canvas');
    copy.width = image.naturalWidth;
    copy.height = image.naturalHeight;
    const context = copy.getContext('2d');
    context.drawImage(image, 0, 0);
    const check = (left, top) => {
      const problems = [];
      const data = context.getImageData(left, top, 128 * zoom, 64 * zoom).data;
      for (let y = 0; y < 64 * zoom && problems.length < 5; ++y) {
        for (let x = 0; x < 128 * zoom && problems.length < 5; ++x) {
          const lx = Math.floor(x / zoom);
          const ly = Math.floor(y / zoom);
          const on = (frame[(ly >> 3) * 128 + lx] >> (ly & 7)) & 1;
          const want = on ? lit : unlit;
          const at = (y * 128 * zoom + x) * 4;
          const got = [data[at], data[at + 1], data[at + 2]];
          if (got.some((value, i) => value !== want[i])) {
            problems.push(`device pixel ${x},${y} of LCD pixel ${lx},${ly}: ${got} not ${want}`);
          }
        }
      }
      return problems;
    };
    let best = null;
    const near = (at) => [-2, -1, 0, 1, 2].map((d) => Math.round(at * ratio) + d);
    for (const left of near(box.left)) {
      for (const top of near(box.top)) {
        const problems = check(left, top);
        if (best === null || problems.length < best.length) best = problems;
      }
    }
    return best;
  }, shot, frame, lit, unlit);
}
