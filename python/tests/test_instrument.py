"""The instrument as Python sees it: actions with the script language's frame accounting,
what it shows, and instruments kept apart from one another."""

import gc
import json
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time
from pathlib import Path

import numpy as np
import pytest

import qv7

EXAMPLES = Path(__file__).resolve().parents[2] / "examples"


def session(device):
    """A short session touching every kind of action; returns what it showed along the way."""
    seen = []
    device.on()
    device.wait(seconds=2)
    seen.append((device.screen, device.frame.bytes))
    device.key("select")
    device.key("cw", times=2)
    seen.append((device.screen, device.frame.bytes))
    device.key("f1")
    device.preset("down")
    device.trace([(1500, 1500)] * 30)
    seen.append((device.state.currentG, device.state.maxGPlus, device.led))
    device.off()
    return seen


def test_a_fresh_instrument_is_off_at_program_start(instrument):
    assert (instrument.power, instrument.screen, instrument.frames) == ("off", "none", 0)
    assert (instrument.y, instrument.z) == (2048, 2048)
    assert instrument.led  # red before anything ran, as the window's
    assert not np.asarray(instrument.frame).any()
    assert instrument.state.currentG == 0


def test_power_cycle_counts_frames_as_scripts_do(instrument):
    instrument.on()
    assert (instrument.power, instrument.frames) == ("starting", 1)
    instrument.wait(frames=79)
    assert instrument.power == "starting"  # the splash's 80 frames
    instrument.wait(frames=2)
    assert instrument.power == "on" and instrument.screen == "main"
    start = instrument.frames
    instrument.key("select")
    assert instrument.frames == start + 2 and instrument.screen == "main_menu"
    instrument.press("ccw")
    assert instrument.frames == start + 2
    instrument.off()
    assert instrument.power == "off"
    instrument.wait(seconds=1)
    assert instrument.frames == start + 2 + 50


def test_python_actions_show_what_the_same_script_shows(instrument, tmp_path):
    script = tmp_path / "walk.qv7"
    script.write_text(
        "on\nwait 2s\nkey select\nkey cw 2\npress f2\nwait 3\ny 1900\nz 2100\n"
        "preset left\nswitch keyfast on\nsnapshot end.txt\n"
    )
    result = qv7.run_script(str(script), out=str(tmp_path))
    assert result.passed, result.failures
    instrument.on()
    instrument.wait(seconds=2)
    instrument.key("select")
    instrument.key("cw", times=2)
    instrument.press("f2")
    instrument.wait(frames=3)
    instrument.y = 1900
    instrument.z = 2100
    instrument.preset("left")
    instrument.switch("keyfast", True)
    assert instrument.frame.art() == (tmp_path / "end.txt").read_text()
    assert instrument.frames == result.frames


def test_instruments_interleaved_show_what_each_shows_alone():
    with qv7.Instrument() as alone:
        expected = session(alone)
    first, second = qv7.Instrument(), qv7.Instrument()
    second.on()  # a run in progress in another instrument must not make `on` a restart
    second.key("select")
    assert session(first) == expected
    assert second.screen == "main"  # the key came during its splash
    assert second.power == "starting"
    assert session(qv7.Instrument()) == expected
    first.close()
    second.close()


def test_instruments_on_threads_are_kept_apart():
    with qv7.Instrument() as alone:
        expected = session(alone)
    results = [None] * 4

    def work(slot):
        with qv7.Instrument() as device:
            results[slot] = session(device)

    threads = [threading.Thread(target=work, args=(n,)) for n in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert results == [expected] * 4


def _rss_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") // 1024


def test_closed_and_collected_instruments_leave_no_thread_or_memory():
    threads = threading.active_count()

    def churn():
        for n in range(200):
            device = qv7.Instrument()
            device.on()
            device.wait(frames=300)
            if n % 2:
                device.close()
            del device  # the others are collected mid-run
        gc.collect()

    churn()
    before = _rss_kib()
    churn()
    assert threading.active_count() == threads
    assert _rss_kib() - before < 8 * 1024


def test_a_closed_instrument_refuses_every_action():
    device = qv7.Instrument()
    device.on()
    device.close()
    device.close()  # again: nothing
    assert device.closed
    for action in (device.on, lambda: device.wait(frames=1), lambda: device.key("f1"),
                   lambda: device.screen, lambda: device.frame, lambda: device.state):
        with pytest.raises(ValueError, match="closed instrument"):
            action()


@pytest.mark.parametrize(
    "action, error, message",
    [
        (lambda i: i.key("F3"), ValueError, 'unknown key "F3" (f1, f2, select, cw, ccw)'),
        (lambda i: i.press("enter"), ValueError, 'unknown key "enter"'),
        (lambda i: i.key("f1", times=0), ValueError, "times must be from 1"),
        (lambda i: i.key(3), TypeError, ""),
        (lambda i: i.wait(), TypeError, "exactly one of frames= and seconds="),
        (lambda i: i.wait(frames=1, seconds=1), TypeError, "exactly one"),
        (lambda i: i.wait(frames=-1), ValueError, "frames must be from 0"),
        (lambda i: i.wait(seconds=0.015), ValueError, "not a whole number of frames"),
        (lambda i: i.wait(seconds=float("nan")), ValueError, "seconds must be from 0"),
        (lambda i: i.wait(seconds=1e12), ValueError, "seconds must be from 0"),
        (lambda i: setattr(i, "y", 4097), ValueError, "y must be an ADC count from 0 to 4096"),
        (lambda i: setattr(i, "z", -1), ValueError, "z must be an ADC count"),
        (lambda i: setattr(i, "y", "2048"), TypeError, ""),
        (lambda i: i.preset("up"), ValueError, 'unknown preset "up" (1g, 0g, left, right, down)'),
        (lambda i: i.calibrate("2g"), ValueError, 'unknown calibration "2g" (1g, 0g)'),
        (lambda i: i.switch("power", True), ValueError, 'unknown switch "power"'),
        (lambda i: i.trace([(1, 2, 3)]), TypeError, "trace row 0: expected a (y, z) pair"),
        (lambda i: i.trace([(1, 2), (2048.5, 1)]), TypeError, "trace row 1: y must be an integer"),
        (lambda i: i.trace([(1, 5000)]), ValueError, "trace row 0: z must be an ADC count"),
        (lambda i: i.trace(np.zeros((3, 3))), ValueError, "shape (n, 2)"),
        (lambda i: i.trace(np.full((2, 2), 0.5)), ValueError, "trace row 0: y"),
        (lambda i: i.trace(7), TypeError, "iterable of (y, z) pairs"),
        (lambda i: i.expect_screen("menu"), ValueError, 'unknown screen "menu" (main, '),
        (lambda i: i.expect_screen("main", within=-1), ValueError, "within must be"),
        (lambda i: i.snapshot("frame.bmp"), ValueError, ".png or .txt"),
        (lambda i: i.state.noSuchField, AttributeError, 'no state field "noSuchField"'),
        (lambda i: setattr(i.state, "currentG", 5), AttributeError, "read-only"),
        (lambda i: qv7.Frame(b"\0" * 10), ValueError, "a frame is 1024 bytes, got 10"),
        (lambda i: qv7.Frame.from_art("#"), ValueError, "not the text art of a frame"),
    ],
)
def test_bad_input_raises_a_clear_exception(instrument, action, error, message):
    with pytest.raises(error) as raised:
        action(instrument)
    assert message in str(raised.value)
    instrument.on()  # and the instrument goes on working
    assert instrument.power == "starting"


@pytest.mark.parametrize(
    "rows",
    [
        [(2048, 1400)] * 40,
        ((2048, 1400) for _ in range(40)),
        np.full((40, 2), [2048, 1400], dtype=np.int16),
        np.full((40, 2), [2048.0, 1400.0]),
        [np.array([2048, 1400], dtype=np.uint16)] * 40,
    ],
    ids=["tuples", "generator", "int16 array", "integral floats", "row arrays"],
)
def test_a_trace_plays_one_row_a_frame_whatever_holds_it(instrument, rows):
    instrument.on()
    instrument.wait(seconds=2)
    start = instrument.frames
    instrument.trace(rows)
    assert instrument.frames == start + 40
    assert (instrument.y, instrument.z) == (2048, 1400)
    assert instrument.state.maxGPlus > 0 or instrument.state.maxGMinus < 0


def test_the_frame_is_a_read_only_bool_view_without_a_copy(instrument):
    instrument.on()
    instrument.wait(seconds=2)
    frame = instrument.frame
    pixels = np.asarray(frame)
    assert pixels.shape == (64, 128) and pixels.dtype == np.bool_
    assert not pixels.flags.writeable
    with pytest.raises(ValueError):
        pixels[0, 0] = True
    assert np.shares_memory(pixels, np.asarray(frame))  # both views of the frame's own pixels
    for y, x in [(0, 0), (13, 77), (63, 127)] + list(zip(*np.nonzero(pixels)))[:20]:
        assert pixels[y, x] == frame.lit(int(x), int(y))
    assert len(frame.bytes) == 1024
    assert qv7.Frame(frame.bytes) == frame
    assert qv7.Frame.from_art(frame.art()) == frame
    instrument.key("select")
    assert instrument.frame != frame and frame == qv7.Frame(frame.bytes)  # a frame never changes


def test_snapshot_writes_png_and_text_art_that_read_back(instrument, tmp_path):
    instrument.on()
    instrument.wait(seconds=2)
    for name in ("shot.png", "sub/shot.txt"):
        instrument.snapshot(tmp_path / name)  # any path-like
        assert qv7.Frame.load(tmp_path / name) == instrument.frame


def test_state_names_every_field_as_scripts_do(instrument):
    instrument.on()
    instrument.wait(seconds=2)
    state = instrument.state
    assert set(dir(state)) == set(qv7.FIELDS)
    values = state.as_dict()
    assert values["gSpan"] == state.gSpan == state["gSpan"]
    assert isinstance(state.sampleWindow, tuple) and len(state.sampleWindow) == 10
    assert state.cyclePlusThreshold == 50 and state.cycleMinusThreshold < 0  # signed


def test_expect_screen_waits_in_instrument_time(instrument):
    instrument.on()
    assert instrument.expect_screen("main", within=0) == 0.0  # power-on sets it at once
    instrument.press("select")
    waited = instrument.expect_screen("main_menu", within=3.0)
    assert 1.0 < waited <= 3.0  # the key waits in its slot through the splash
    assert instrument.time == pytest.approx(0.02 + waited)


def test_expect_holds_or_fails_with_the_screen_and_its_frame(instrument, tmp_path):
    instrument.out_dir = str(tmp_path)
    instrument.on()
    instrument.wait(seconds=2)
    instrument.preset("down")
    assert instrument.expect(lambda i: i.state.currentG != 0, within=1.0) <= 1.0
    start = instrument.frames
    with pytest.raises(AssertionError) as failed:
        instrument.expect(lambda i: i.state.currentG > 500, within=0.5, what="G over 50 g")
    assert instrument.frames == start + 25
    message = str(failed.value)
    assert "expected G over 50 g within 0.5 s" in message
    assert "the screen (main) shows:" in message
    written = message.rsplit("frame written to ", 1)[1].split(" and ")[0]
    assert qv7.Frame.load(written) == instrument.frame
    with pytest.raises(AssertionError, match="expected screen calibrate within 0.1 s, got main"):
        instrument.expect_screen("calibrate", within=0.1)


def test_an_exception_in_a_condition_reaches_the_caller(instrument):
    with pytest.raises(ZeroDivisionError):
        instrument.expect(lambda i: 1 / 0, within=1.0)
    instrument.on()
    assert instrument.power == "starting"


# A child that starts a long action and, at Ctrl-C, reports where its instrument stands, then
# shows that the instrument goes on.
INTERRUPTED = textwrap.dedent(
    """
    import json, sys
    import qv7
    device = qv7.Instrument()
    device.on()
    device.wait(seconds=2)
    try:
        print("ready", flush=True)
        {action}
    except KeyboardInterrupt:
        stood = {{"frames": device.frames, "frame": device.frame.bytes.hex(),
                 "state": device.state.as_dict()}}
        device.wait(frames=1)
        print(json.dumps(stood), device.frames, flush=True)
        sys.exit(0)
    sys.exit("ran to its end")
    """
)


@pytest.mark.parametrize(
    "action, replay",
    [
        ("device.wait(frames=2**28)", lambda d, n: d.wait(frames=n)),
        ('device.key("cw", times=1000000)', lambda d, n: d.key("cw", times=n // 2)),
        ('device.expect_screen("calibrate", within=5e6)', lambda d, n: d.wait(frames=n)),
    ],
    ids=["wait", "key", "expect_screen"],
)
def test_ctrl_c_ends_a_long_action_between_frames_and_the_instrument_goes_on(action, replay):
    child = subprocess.Popen([sys.executable, "-c", INTERRUPTED.format(action=action)],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        assert child.stdout.readline() == "ready\n"
        # Soon after: the longest action here lasts about a second on a fast machine.
        time.sleep(0.05)
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        child.kill()
        child.communicate()
        pytest.fail(f"{action} went on after Ctrl-C")
    assert child.returncode == 0, err
    report, frames_after = out.rsplit(" ", 1)
    stood = json.loads(report)
    assert int(frames_after) == stood["frames"] + 1
    # It stands where the same action, told to stop there, would have left it.
    with qv7.Instrument() as same:
        same.on()
        same.wait(seconds=2)
        replay(same, stood["frames"] - same.frames)
        assert same.frames == stood["frames"]
        assert same.frame.bytes.hex() == stood["frame"]
        assert same.state.as_dict() == {k: tuple(v) if isinstance(v, list) else v
                                        for k, v in stood["state"].items()}


def test_the_module_needs_no_numpy_unless_given_an_array(tmp_path):
    broken = tmp_path / "numpy"
    broken.mkdir()
    (broken / "__init__.py").write_text("raise ImportError('no numpy here')\n")
    env = dict(os.environ, PYTHONPATH=os.pathsep.join([str(tmp_path), os.environ["PYTHONPATH"]]))
    done = subprocess.run(
        [sys.executable, "-c",
         "import qv7\n"
         "with qv7.Instrument() as i:\n"
         "    i.on(); i.wait(seconds=2); i.trace([(2048, 1400)] * 40)\n"
         "    print(i.screen, i.frames, i.z, len(i.frame.bytes))\n"],
        env=env, capture_output=True, text=True, timeout=60)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == ["main", "141", "1400", "1024"]


def test_a_gif_of_the_last_seconds(instrument, tmp_path):
    instrument.on()
    instrument.wait(seconds=3)
    instrument.write_gif(str(tmp_path / "last.gif"), seconds=2)
    assert (tmp_path / "last.gif").read_bytes()[:6] == b"GIF89a"


@pytest.mark.parametrize("script", sorted(EXAMPLES.glob("*.qv7")), ids=lambda p: p.name)
def test_run_script_reports_what_the_runner_reports(script, tmp_path):
    result = qv7.run_script(str(script), out=str(tmp_path / "py"))
    runner = os.environ.get("QV7_SCENARIO")
    if not runner:
        pytest.skip("QV7_SCENARIO names no qv7-scenario to compare with")
    done = subprocess.run([runner, "--out", str(tmp_path / "cli"), str(script)],
                          capture_output=True, text=True)
    assert result.exit_status == done.returncode
    line = done.stdout.splitlines()[0]
    assert line == (f"PASS {script}" if result.passed else f"FAIL {script}: {result.failures[0]}")
    assert sorted(p.name for p in (tmp_path / "py").iterdir()) == sorted(
        p.name for p in (tmp_path / "cli").iterdir())


def test_run_script_reports_failures_and_problems(tmp_path):
    failing = tmp_path / "failing.qv7"
    failing.write_text("on\nwait 2s\nexpect screen main_menu\n")
    result = qv7.run_script(str(failing), out=str(tmp_path))
    assert (result.outcome, result.exit_status, bool(result)) == ("failed", 1, False)
    assert result.failures == [f"{failing}:3: expected screen main_menu, got main"]
    bad = tmp_path / "bad.qv7"
    bad.write_text("on\njump\nwait forever\n")
    result = qv7.run_script(str(bad))
    assert result.outcome == "trouble" and len(result.failures) == 2
    assert result.failures[0].startswith(f"{bad}:2: ")


def test_run_script_leaves_live_instruments_as_they_were(instrument):
    instrument.on()
    instrument.wait(seconds=2)
    instrument.key("select")
    before = (instrument.screen, instrument.frame, instrument.state.as_dict())
    assert qv7.run_script(str(EXAMPLES / "quick_look.qv7"), out=os.devnull + "_unused") is not None
    assert (instrument.screen, instrument.frame, instrument.state.as_dict()) == before
