"""Properties of the alarm, the cycle counters and the maxima for any G trace (hypothesis)."""

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

import qv7

# Both axes together, from rest to either end: G from about -10 g to +10 g and back.
counts = st.integers(min_value=0, max_value=4096)
traces = st.lists(st.tuples(counts, counts), min_size=1, max_size=300)


@settings(max_examples=60, deadline=None, suppress_health_check=[HealthCheck.too_slow])
@given(trace=traces, acknowledge_at=st.integers(min_value=-1, max_value=299))
def test_led_counters_and_maxima_for_any_trace(trace, acknowledge_at):
    with qv7.Instrument() as instrument:
        instrument.on()
        instrument.wait(seconds=2)
        cycles = (0, 0)
        for n, row in enumerate(trace):
            if n == acknowledge_at:
                instrument.press("f2")  # the first key on the main display acknowledges
            instrument.trace([row])
            state = instrument.state
            # The LED is lit exactly while the alarm is active and not acknowledged.
            assert instrument.led == (state.alarmActive == 1 and state.alarmAcknowledged == 0)
            # The cycle counts never go down.
            now = (state.cyclePlusCount, state.cycleMinusCount)
            assert now[0] >= cycles[0] and now[1] >= cycles[1]
            cycles = now
            # The maxima bound every G seen.
            assert state.maxGMinus <= state.currentG <= state.maxGPlus
            assert state.tempMaxGMinus <= state.currentG <= state.tempMaxGPlus
