// The keyboard and the mouse wheel as the instrument's keys.

// Arrow keys and Enter/Space, while the focus is not on a control that uses them itself.
const KEYBOARD = {
  ArrowUp: 'f1',
  ArrowDown: 'f2',
  ArrowLeft: 'ccw',
  ArrowRight: 'cw',
  Enter: 'select',
  ' ': 'select',
};

function focusUsesKeys(target) {
  return target instanceof Element &&
         (target.closest('input, button, select, textarea, a[href], [contenteditable]') !== null);
}

// post(name) gets the key's name: f1, f2, select, cw, ccw.
export function bindKeyboard(post) {
  document.addEventListener('keydown', (event) => {
    const key = KEYBOARD[event.key];
    if (!key || event.ctrlKey || event.altKey || event.metaKey || focusUsesKeys(event.target)) {
      return;
    }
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
