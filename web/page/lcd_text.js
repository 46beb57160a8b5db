// The LCD's text alternative, read from the presented frame by the instrument's own text reader.
// A screen reader hears the screen's text politely when the screen changes, and the row that is
// picked when it moves within a screen (menus, settings); figures that change by themselves
// (the main display's G, the ADC values) are read only when asked, by Read display or R, and no
// more than once in a few seconds.

const READ_GAP_MS = 3000;
const CHECK_MS = 150;  // how often the frame's text is looked at while frames come

export class LcdText {
  // instrument: lines() and selected() of the presented frame, screen(); canvas: the LCD, whose
  // name carries the text; live: the polite region for changes; readOut: Read display's output.
  constructor(instrument, canvas, live, readOut) {
    this.instrument = instrument;
    this.canvas = canvas;
    this.live = live;
    this.readOut = readOut;
    this.screen = null;
    this.selected = '';
    this.checkedAt = -Infinity;
    this.readAt = -Infinity;
    this.readTimer = null;
  }

  // Called at every presented frame; looks at the text a few times a second.
  presented() {
    const now = performance.now();
    if (now - this.checkedAt < CHECK_MS) {
      if (!this.pending) {
        this.pending = setTimeout(() => {
          this.pending = null;
          this.presented();
        }, CHECK_MS);
      }
      return;
    }
    this.checkedAt = now;
    const screen = this.instrument.screen();
    const selected = this.instrument.selected();
    if (screen === this.screen && selected === this.selected) return;
    const lines = this.instrument.lines();
    const text = lines.join('\n');
    this.canvas.setAttribute('aria-label', `Instrument display: ${lines.join('. ') || 'empty'}`);
    if (screen !== this.screen) {
      this.say(text);
    } else if (selected) {
      this.say(selected);
    }
    this.screen = screen;
    this.selected = selected;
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
