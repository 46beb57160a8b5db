"""The sweep runs on a local Dask cluster of two workers and gives what running it here gives."""

import pytest

distributed = pytest.importorskip("dask.distributed")

from sweep import excursion_traces, run_trace, sweep  # noqa: E402


def test_a_sweep_on_two_workers_matches_one_process():
    traces = excursion_traces(40)
    cluster = distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                       dashboard_address=None)
    with cluster, distributed.Client(cluster) as client:
        results = sweep(client, traces)
    assert results == [run_trace(trace) for trace in traces]
    assert any(r["cycles_plus"] or r["cycles_minus"] for r in results)
    assert all(r["peak_minus"] <= 0 <= r["peak_plus"] for r in results)
