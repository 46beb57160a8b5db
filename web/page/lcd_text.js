// The LCD's text alternative, read from the presented frame by the instrument's own text reader.
// A screen reader hears the screen's text politely when the screen changes, and when a key
// changes it within a screen (a menu's next entry, a setting's new value); figures that change
// by themselves (the main display's G, the ADC values) are read only when asked, by Read display
// or R, and no more than once in a few seconds.

const READ_GAP_MS = 3000;
// A screen is read this many frames after it came, or after a key: by then the pass that drew it
// has been presented (a key is taken in one pass and its effect drawn in the next).
const SETTLE_FRAMES = 3;

export class LcdText {
  // instrument: lines() of the presented frame, screen(), frames(), phaseName; canvas: the LCD,
  // whose name carries the text; live: the polite region for changes; readOut: Read display's
  // output.
  constructor(instrument, canvas, live, readOut) {
    this.instrument = instrument;
    this.canvas = canvas;
    this.live = live;
    this.readOut = readOut;
    this.screen = null;
    this.text = '';
    this.dueAt = null;  // the frame at which the screen is to be read
    this.readAt = -Infinity;
    this.readTimer = null;
  }

  // Called at every presented frame.
  presented() {
    // The splash is no screen to read: the status line says Starting, and the main display is
    // read when the first passes have shown it.
    if (this.instrument.phaseName === 'Starting') {
      this.screen = null;
      return;
    }
    const frame = this.instrument.frames();
    const screen = this.instrument.screen();
    if (screen !== this.screen) {
      this.screen = screen;
      this.dueAt = frame + SETTLE_FRAMES;
    }
    if (this.dueAt === null || frame < this.dueAt) return;
    this.dueAt = null;
    const lines = this.instrument.lines();
    const text = lines.join('\n');
    this.canvas.setAttribute('aria-label', `Instrument display: ${lines.join('. ') || 'empty'}`);
    if (text !== this.text) this.say(text);
    this.text = text;
  }

  // A key went to the instrument: what it changes on the screen is read.
  keyed() {
    this.dueAt = this.instrument.frames() + SETTLE_FRAMES;
  }

  say(text) {
    // The same words again are announced only when the region's text changes.
    this.live.textContent = this.live.textContent === text ? `${text}\u00a0` : text;
  }

  // Read display: the whole screen, figures included; asked again within a few seconds, it
  // reads when that time is up.
  read() {
    const now = performance.now();
    const wait = this.readAt + READ_GAP_MS - now;
    if (wait > 0) {
      clearTimeout(this.readTimer);
      this.readTimer = setTimeout(() => this.read(), wait);
      return;
    }
    this.readAt = now;
    const lines = this.instrument.lines();
    this.readOut.textContent = lines.length ? lines.join('\n') : 'The display is empty.';
  }
}
