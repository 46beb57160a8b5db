// Plays a scenario script chosen by the user.
export class Player {
  constructor(instrument, result) {
    this.instrument = instrument;
    this.result = result;
    this.playing = false;
  }

  async play(files) {
    this.result.textContent = `FAIL: playing is not built in yet (${files.length} files)`;
  }
}
