// The keyboard and the mouse wheel as the instrument's keys.

// The arrow keys work the instrument wherever the focus is, except in a box typed into or on a
// slider, which move their own value with them; Enter and Space press the knob except on a
// control that they press or type into themselves.
const KEYBOARD = {
  ArrowUp: 'f1',
  ArrowDown: 'f2',
  ArrowLeft: 'ccw',
  ArrowRight: 'cw',
  Enter: 'select',
  ' ': 'select',
};

const TYPED_INTO = 'textarea, select, [contenteditable], input:not([type="checkbox"]):not(' +
                   '[type="radio"]):not([type="button"]):not([type="file"])';
const PRESSED = 'button, input, select, textarea, a[href], summary, [contenteditable]';

function focusUses(target, key) {
  if (!(target instanceof Element)) return false;
  return target.closest(key.startsWith('Arrow') ? TYPED_INTO : PRESSED) !== null;
}

// post(name) gets the key's name: f1, f2, select, cw, ccw; read() is called for R, which asks
// for the display's text.
export function bindKeyboard(post, read) {
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.defaultPrevented) return;
    if ((event.key === 'r' || event.key === 'R') && read) {
      if (event.target instanceof Element && event.target.closest(TYPED_INTO)) return;
      event.preventDefault();
      read();
      return;
    }
    const key = KEYBOARD[event.key];
    if (!key || focusUses(event.target, event.key)) return;
    event.preventDefault();
    post(key);
  });
}

// One key per notch over the knob: per wheel event from a wheel that steps in lines or pages or
// in whole notches (120 units of the older wheelDelta), per 100 pixels of accumulated delta from
// a smooth device. Rolled towards the user (a list moves down, as scrolling does) KEY_CW.
const PIXELS_PER_STEP = 100;
const NOTCH = 120;

export function bindWheel(knob, post) {
  let pixels = 0;
  knob.addEventListener('wheel', (event) => {
    event.preventDefault();
    if (event.deltaY === 0) return;
    const notched = event.deltaMode !== WheelEvent.DOM_DELTA_PIXEL ||
                    (event.wheelDeltaY && event.wheelDeltaY % NOTCH === 0);
    if (notched) {
      pixels = 0;
      post(event.deltaY > 0 ? 'cw' : 'ccw');
      return;
    }
    if (Math.sign(pixels) !== Math.sign(event.deltaY)) pixels = 0;
    pixels += event.deltaY;
    while (Math.abs(pixels) >= PIXELS_PER_STEP) {
      post(pixels > 0 ? 'cw' : 'ccw');
      pixels -= Math.sign(pixels) * PIXELS_PER_STEP;
    }
  }, {passive: false});
}
