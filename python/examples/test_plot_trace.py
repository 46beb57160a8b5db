"""The plotting script runs as written and makes its picture."""

import runpy
import sys
from pathlib import Path


def test_the_plot_script_writes_its_figure(tmp_path, monkeypatch, capsys):
    out = tmp_path / "plot.png"
    monkeypatch.setattr(sys, "argv", ["plot_trace.py", str(out)])
    runpy.run_path(str(Path(__file__).with_name("plot_trace.py")), run_name="__main__")
    assert out.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert "alarm for" in capsys.readouterr().out
