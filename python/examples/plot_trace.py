"""A notebook-style look at one trace: G, the cycle thresholds and the alarm against time.

    python3 plot_trace.py [out.png]
"""

import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

import qv7  # noqa: E402

# %% An excursion to about +7 g and back, both axes together, then a dip below -5 g.
t = np.arange(400) / qv7.FRAMES_PER_SECOND
swing = 2048 - 1400 * np.exp(-(((t - 2.0) / 0.6) ** 2)) + 1300 * np.exp(-(((t - 5.5) / 0.4) ** 2))
rows = np.repeat(np.round(swing)[:, None], 2, axis=1).astype(int)

# %% Played one frame at a time, reading the state after each.
g, alarm, plus, minus = [], [], [], []
with qv7.Instrument() as instrument:
    instrument.on()
    instrument.wait(seconds=2)
    for row in rows:
        instrument.trace([row])
        state = instrument.state
        g.append(state.currentG / 10)
        alarm.append(state.alarmActive)
        plus.append(state.cyclePlusThreshold / 10)
        minus.append(state.cycleMinusThreshold / 10)

# %% The figure.
figure, axes = plt.subplots(figsize=(8, 3.5))
axes.plot(t, g, label="G", color="black")
axes.plot(t, plus, "--", color="tab:red", label="cycle thresholds")
axes.plot(t, minus, "--", color="tab:red")
axes.fill_between(t, min(g) - 1, max(g) + 1, where=np.array(alarm) == 1, color="tab:orange",
                  alpha=0.3, label="alarm")
axes.set_xlabel("instrument time (s)")
axes.set_ylabel("G (g)")
axes.legend(loc="upper right")
figure.tight_layout()
out = sys.argv[1] if len(sys.argv) > 1 else "plot_trace.png"
figure.savefig(out, dpi=100)
print(f"written {out}: peak {max(g):+.1f} g, low {min(g):+.1f} g, alarm for {sum(alarm)} frames")
