"""Speed of the Python module (run by ./scripts/bench; no test checks these figures).

- An hour of instrument time, Instrument().on(); wait(seconds=3600), against qv7-scenario playing
  the same hour (`on`, `wait 3600s`): processor time, best of three.
- The cost of one call that lets one frame go by (wait(frames=1)), and of text(), each on the
  main display, averaged over many calls.

    PYTHONPATH=build/python python3 python/bench/bench_qv7.py build/scenario/qv7-scenario
"""

import os
import resource
import subprocess
import sys
import tempfile
import time

import qv7


def cpu_seconds(children=False):
    usage = resource.getrusage(resource.RUSAGE_CHILDREN if children else resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime


def python_hour():
    start = cpu_seconds()
    with qv7.Instrument() as instrument:
        instrument.on()
        instrument.wait(seconds=3600)
    return cpu_seconds() - start


def runner_hour(runner):
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "hour.qv7")
        with open(script, "w") as out:
            out.write("on\nwait 3600s\n")
        start = cpu_seconds(children=True)
        subprocess.run([runner, "--out", folder, script], check=True, stdout=subprocess.DEVNULL)
        return cpu_seconds(children=True) - start


def per_call(action, calls):
    start = time.process_time()  # processor time: a busy neighbour disturbs it less
    for _ in range(calls):
        action()
    return (time.process_time() - start) / calls * 1e6


def main():
    runner = sys.argv[1] if len(sys.argv) > 1 else None
    py = min(python_hour() for _ in range(3))
    line = f"python hour: {py:.2f} s processor time"
    if runner:
        cli = min(runner_hour(runner) for _ in range(3))
        line += f"; qv7-scenario: {cli:.2f} s; ratio {py / cli:.2f}"
    print(line)
    with qv7.Instrument() as instrument:
        instrument.on()
        instrument.wait(seconds=2)
        wait_us = min(per_call(lambda: instrument.wait(frames=1), 20000) for _ in range(3))
        text_us = min(per_call(instrument.text, 20000) for _ in range(3))
    print(f"wait(frames=1): {wait_us:.1f} us a call; text(): {text_us:.1f} us a call")


if __name__ == "__main__":
    main()
