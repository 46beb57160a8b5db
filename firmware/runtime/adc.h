// The instrument's ADC, as the measurement samples it.
#pragma once

#include <cstdint>

// Channel 1 is the Z input; every other channel is the Y input. No scaling or clamping.
int32_t adc_read(uint8_t channel);
