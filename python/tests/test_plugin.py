"""The pytest plugin: the fixture, the pictures of a failing test, golden frames."""

import textwrap

import pytest

import qv7

pytest_plugins = ["pytester"]

TESTS = textwrap.dedent(
    """
    import qv7

    def test_passes(instrument):
        instrument.on()
        instrument.expect_screen("main", within=3.0)

    def test_fails(instrument):
        instrument.on()
        instrument.wait(seconds=3)
        instrument.key("select")
        assert instrument.screen == "main"

    def test_times_out(instrument):
        instrument.on()
        instrument.expect_screen("calibrate", within=1.5)

    def test_fresh_each_time(instrument):
        assert instrument.power == "off" and instrument.frames == 0
    """
)


def run(pytester, *args):
    pytester.makepyfile(test_story=TESTS)
    return pytester.runpytest("-p", "qv7.pytest_plugin", *args)


def test_a_failing_test_leaves_its_last_frame_and_seconds_named_in_the_report(pytester):
    out = pytester.path / "out"
    result = run(pytester, "--qv7-out", str(out))
    result.assert_outcomes(passed=2, failed=2)
    folder = out / "test_story.test_fails"
    for name in ("last_frame.png", "last_frame.txt", "last_seconds.gif"):
        assert (folder / name).is_file(), name
        result.stdout.fnmatch_lines([f"*{folder / name}*"])
    result.stdout.fnmatch_lines(["*qv7 instrument*", "*screen main_menu, power on*"])
    art = (folder / "last_frame.txt").read_text().splitlines()
    assert len(art) == 64 and all(len(line) == 128 for line in art)
    # A failed expectation's own frame goes to the test's folder as well.
    assert list((out / "test_story.test_times_out").glob("expect_1_frame*.png"))
    assert not (out / "test_story.test_passes").exists()


def test_without_an_out_folder_nothing_is_written(pytester):
    result = run(pytester)
    result.assert_outcomes(passed=2, failed=2)
    assert "qv7 instrument" not in result.stdout.str()


def test_the_option_is_documented(pytester):
    pytester.runpytest("-p", "qv7.pytest_plugin", "--help").stdout.fnmatch_lines(
        ["*--qv7-out=DIR*"])


def test_assert_frame_compares_with_a_golden_frame(tmp_path):
    with qv7.Instrument() as device:
        device.out_dir = str(tmp_path / "out")
        device.on()
        device.wait(seconds=2)
        golden = tmp_path / "main.txt"
        with pytest.raises(AssertionError, match="no golden frame .*written there for review"):
            qv7.assert_frame(device, golden)
        qv7.assert_frame(device, golden)  # the one written now matches
        qv7.assert_frame(device.frame, str(golden))
        device.key("select")
        with pytest.raises(AssertionError) as failed:
            qv7.assert_frame(device, golden)
    message = str(failed.value)
    assert "pixels:" in message
    for name in ("main.actual.png", "main.actual.txt", "main.diff.png"):
        assert str(tmp_path / "out" / name) in message
        assert (tmp_path / "out" / name).is_file()
    with pytest.raises(TypeError, match="an Instrument or a Frame"):
        qv7.assert_frame("frame", golden)
