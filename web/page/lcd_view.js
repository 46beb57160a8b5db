// The LCD on a canvas. Each LCD pixel is a solid square of a whole number of device pixels
// (twice the device pixel ratio, rounded down: 2 at ratio 1, 3 at 1.5, 4 at 2; fewer when the
// panel around the canvas is narrower than the window's, on a small screen), drawn into a
// backing store of exactly the canvas's device size, so nothing is ever smoothed.
//
// Frames are the instrument's 1024 bytes: 8 pages of 128 column bytes, bit 0 of a byte the top
// row of its page.

import {LCD_LIT_RGB, LCD_UNLIT_RGB} from './lcd_colours.js';

export {LCD_LIT_RGB, LCD_UNLIT_RGB};
export const LCD_WIDTH = 128;
export const LCD_HEIGHT = 64;
export const LCD_FRAME_BYTES = 1024;

export function lcdLit(frame, x, y) {
  return (frame[(y >> 3) * LCD_WIDTH + x] >> (y & 7)) & 1;
}

// 0xRRGGBB as the canvas's bytes (R, G, B, A in memory), read as one little-endian word.
function canvasWord(rgb) {
  return (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0;
}

// Paints frame into a canvas of LCD_WIDTH * zoom by LCD_HEIGHT * zoom pixels.
function paint(context, image, frame, zoom, lit, unlit) {
  const litWord = canvasWord(lit);
  const unlitWord = canvasWord(unlit);
  const pixels = new Uint32Array(image.data.buffer);
  const rowWords = LCD_WIDTH * zoom;
  for (let y = 0; y < LCD_HEIGHT; ++y) {
    const first = y * zoom * rowWords;
    const page = (y >> 3) * LCD_WIDTH;
    const bit = y & 7;
    let at = first;
    for (let x = 0; x < LCD_WIDTH; ++x) {
      const word = (frame[page + x] >> bit) & 1 ? litWord : unlitWord;
      for (let i = 0; i < zoom; ++i) pixels[at++] = word;
    }
    for (let copy = 1; copy < zoom; ++copy) {
      pixels.copyWithin(first + copy * rowWords, first, first + rowWords);
    }
  }
  context.putImageData(image, 0, 0);
}

export class LcdView {
  constructor(canvas) {
    this.canvas = canvas;
    this.frame = new Uint8Array(LCD_FRAME_BYTES);
    this.lit = LCD_LIT_RGB;
    this.unlit = LCD_UNLIT_RGB;
    this.fit();
    this.watchPixelRatio();
    // The page's layout moves the canvas when the window is resized, and the panel around it
    // shrinks on a narrow screen.
    window.addEventListener('resize', () => this.snap());
    if (canvas.parentElement && window.ResizeObserver) {
      new ResizeObserver(() => this.fit()).observe(canvas.parentElement);
    }
  }

  // Shows a frame (copied) in the given colours.
  show(frame, lit, unlit) {
    this.frame.set(frame);
    this.lit = lit;
    this.unlit = unlit;
    this.draw();
  }

  draw() {
    paint(this.context, this.image, this.frame, this.zoom, this.lit, this.unlit);
  }

  // Sizes the canvas for the present device pixel ratio and redraws.
  fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = this.canvas.parentElement?.clientWidth ?? 0;
    const most = Math.floor(2 * ratio + 1e-6);
    const fits = room > 0 ? Math.floor((room * ratio + 1e-6) / LCD_WIDTH) : most;
    const zoom = Math.max(1, Math.min(most, fits));
    if (zoom === this.zoom && ratio === this.ratio) {
      this.snap();
      return;
    }
    this.zoom = zoom;
    this.ratio = ratio;
    const width = LCD_WIDTH * this.zoom;
    const height = LCD_HEIGHT * this.zoom;
    this.canvas.width = width;
    this.canvas.height = height;
    this.canvas.style.width = `${width / ratio}px`;
    this.canvas.style.height = `${height / ratio}px`;
    this.context = this.canvas.getContext('2d');
    this.image = this.context.createImageData(width, height);
    this.snap();
    this.draw();
  }

  // The browser draws a canvas that starts between two device pixels with blurred edges at
  // every block, however crisp its own pixels: a margin moves it to the nearest position that
  // is a whole number of device pixels. Layout positions are kept in fractions of a CSS pixel
  // (sixty-fourths in one engine, sixtieths in another), so the position is searched among
  // quarter pixels, which both keep exactly. A canvas smaller than its panel by more than a few
  // pixels (a small screen) is centred in it first.
  snap() {
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.margin = '0';
    const box = this.canvas.getBoundingClientRect();
    const panel = this.canvas.parentElement;
    const spare = (room, size) => {
      const free = (room - size) / 2;
      return free >= 2 ? Math.floor(free * 4) / 4 : 0;
    };
    const dx = panel ? spare(panel.clientWidth, box.width) : 0;
    const dy = panel ? spare(panel.clientHeight, box.height) : 0;
    const missing = (at) => {
      for (let quarter = Math.ceil(at * 4 - 1e-6); quarter <= at * 4 + 64; ++quarter) {
        const device = (quarter / 4) * ratio;
        if (Math.abs(device - Math.round(device)) < 1e-6) return quarter / 4 - at;
      }
      return 0;
    };
    const left = dx + missing(box.left + dx + window.scrollX);
    const top = dy + missing(box.top + dy + window.scrollY);
    this.canvas.style.margin = `${top}px 0 0 ${left}px`;
  }

  // The ratio changes when the page is zoomed or the window moves to another screen.
  watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => {
      this.fit();
      this.watchPixelRatio();
    }, {once: true});
  }

  // The frame as a PNG at twice its size, as the window shows it, in the colours shown now.
  toPng() {
    return framePng(this.frame, this.lit, this.unlit);
  }
}

// Scripts' pictures use the window's colours (lcd_colours.js) whatever the contrast.

function pngOf(canvas) {
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}

function pictureCanvas(zoom) {
  const canvas = document.createElement('canvas');
  canvas.width = LCD_WIDTH * zoom;
  canvas.height = LCD_HEIGHT * zoom;
  return canvas;
}

// A frame as a PNG blob at `zoom` device pixels a side (2, as the window shows it).
export function framePng(frame, lit = LCD_LIT_RGB, unlit = LCD_UNLIT_RGB, zoom = 2) {
  const canvas = pictureCanvas(zoom);
  const context = canvas.getContext('2d');
  paint(context, context.createImageData(canvas.width, canvas.height), frame, zoom, lit, unlit);
  return pngOf(canvas);
}

// A picture the module made (LCD_WIDTH x LCD_HEIGHT pixels of 3 bytes, R, G, B), such as the
// difference between two frames, as a PNG blob at `zoom` device pixels a side.
export function rgbPng(rgb, zoom = 2) {
  const canvas = pictureCanvas(zoom);
  const context = canvas.getContext('2d');
  for (let y = 0; y < LCD_HEIGHT; ++y) {
    for (let x = 0; x < LCD_WIDTH; ++x) {
      const at = (y * LCD_WIDTH + x) * 3;
      context.fillStyle = `rgb(${rgb[at]}, ${rgb[at + 1]}, ${rgb[at + 2]})`;
      context.fillRect(x * zoom, y * zoom, zoom, zoom);
    }
  }
  return pngOf(canvas);
}

// A frame as text art: 64 lines of 128 characters, '#' lit and '.' unlit.
export function frameArt(frame) {
  let art = '';
  for (let y = 0; y < LCD_HEIGHT; ++y) {
    for (let x = 0; x < LCD_WIDTH; ++x) art += lcdLit(frame, x, y) ? '#' : '.';
    art += '\n';
  }
  return art;
}

// Reads back a PNG that shows a frame in the window's colours at any whole scale from 1 to 64
// (as snapshots write them): every LCD pixel a solid block of the lit or the unlit colour.
// Resolves with the frame, or null when the picture is no such frame.
export async function pngFrame(blob) {
  const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none',
                                                premultiplyAlpha: 'none'});
  const scale = bitmap.width / LCD_WIDTH;
  if (!Number.isInteger(scale) || scale < 1 || scale > 64 || bitmap.height !== LCD_HEIGHT * scale) {
    return null;
  }
  const canvas = document.createElement('canvas');
  canvas.width = bitmap.width;
  canvas.height = bitmap.height;
  const context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(bitmap, 0, 0);
  const words = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
  const litWord = canvasWord(LCD_LIT_RGB);
  const unlitWord = canvasWord(LCD_UNLIT_RGB);
  const frame = new Uint8Array(LCD_FRAME_BYTES);
  for (let y = 0; y < LCD_HEIGHT; ++y) {
    for (let x = 0; x < LCD_WIDTH; ++x) {
      const corner = words[y * scale * canvas.width + x * scale];
      if (corner !== litWord && corner !== unlitWord) return null;
      for (let dy = 0; dy < scale; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          if (words[(y * scale + dy) * canvas.width + x * scale + dx] !== corner) return null;
        }
      }
      if (corner === litWord) frame[(y >> 3) * LCD_WIDTH + x] |= 1 << (y & 7);
    }
  }
  return frame;
}
