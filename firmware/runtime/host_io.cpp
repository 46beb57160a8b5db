/*
 * Both work on the state record alone: adc_read returns the inputs last stored there, not a fresh
 * reading.
 */
#include "firmware/runtime/host.h"
#include "firmware/runtime/state.h"

void post_key(uint8_t code) {
    if (state.keyEvent == KEY_NONE) state.keyEvent = code;
}

int32_t adc_read(uint8_t channel) {
    return channel == 1 ? state.adcInputZ : state.adcInputY;
}
