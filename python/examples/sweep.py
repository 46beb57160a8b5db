"""A sweep of random G excursions through a Dask cluster: each trace runs in a fresh instrument
and comes back as its peak G and cycle counts.

    python3 sweep.py                      # a local cluster of two workers
    python3 sweep.py --workers 1 --traces 200
    python3 sweep.py --scheduler tcp://host:8786   # the same code on a real cluster
"""

from __future__ import annotations

import argparse
import time

import numpy as np

import qv7

FRAMES = 250  # five seconds a trace


def excursion_traces(count: int, seed: int = 7) -> np.ndarray:
    """`count` traces of shape (FRAMES, 2): rest, a smooth excursion of random depth and length
    on both axes together, rest again."""
    rng = np.random.default_rng(seed)
    traces = np.full((count, FRAMES, 2), 2048, dtype=np.int32)
    t = np.arange(FRAMES)
    for trace in traces:
        start = rng.integers(10, 100)
        length = rng.integers(20, 120)
        depth = rng.uniform(-2000, 2000)
        bump = np.where((t >= start) & (t < start + length),
                        np.sin(np.pi * (t - start) / length) ** 2, 0.0)
        trace[:, :] = np.clip(np.round(2048 + depth * bump), 0, 4096)[:, None]
    return traces


def run_trace(trace: np.ndarray) -> dict:
    """Peak G (tenths) and cycle counts of one trace, from a fresh instrument."""
    with qv7.Instrument() as instrument:
        instrument.on()
        instrument.wait(seconds=2)
        instrument.trace(trace)
        state = instrument.state
        return {"peak_plus": state.maxGPlus, "peak_minus": state.maxGMinus,
                "cycles_plus": state.cyclePlusCount, "cycles_minus": state.cycleMinusCount}


def run_traces(traces: np.ndarray) -> list[dict]:
    return [run_trace(trace) for trace in traces]


def sweep(client, traces: np.ndarray, chunk: int = 25) -> list[dict]:
    """Results in the order of `traces`; a task runs `chunk` traces, so that the scheduler's
    cost per task (about a millisecond) stays small beside the instrument's."""
    futures = client.map(run_traces, [traces[i:i + chunk] for i in range(0, len(traces), chunk)],
                         pure=False)
    return [result for results in client.gather(futures) for result in results]


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--traces", type=int, default=1000)
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--scheduler", help="a running scheduler's address instead of a local cluster")
    args = parser.parse_args()
    from dask.distributed import Client, LocalCluster

    traces = excursion_traces(args.traces)
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                               dashboard_address=None)
        client = Client(cluster)
    with client:
        client.submit(run_trace, traces[0]).result()  # workers warm: the module imported
        started = time.perf_counter()
        results = sweep(client, traces)
        seconds = time.perf_counter() - started
    peaks = [r["peak_plus"] for r in results]
    print(f"{len(results)} traces, {args.workers} worker(s): {seconds:.2f} s, "
          f"{len(results) / seconds:.0f} traces a second; peak G up to {max(peaks) / 10:+.1f} g, "
          f"{sum(r['cycles_plus'] + r['cycles_minus'] for r in results)} cycles counted")


if __name__ == "__main__":
    main()
