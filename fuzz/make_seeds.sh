#!/usr/bin/env bash
# Writes the seed corpus in fuzz/corpus/: a few short sessions that reach every screen, written
# as ops (format in fuzz_session.h) so that they read as what a user does. Run it again after
# changing a seed here; the fuzzer finds the rest.
set -euo pipefail
out="$(cd "$(dirname "$0")" && pwd)/corpus"
mkdir -p "$out"

ON='\x08' OFF='\x09'
SEL='\x00\x00' CW='\x00\x01' CCW='\x00\x02' F1='\x00\x03' F2='\x00\x04'
SPLASH='\x0a\x50'                      # idle through the 80 splash frames
CAL_SWITCH='\x04' FAST_SWITCH='\x05'
CAL_1G='\x06' CAL_0G='\x07'
idle() { printf '\\x0a\\x%02x' "$1"; }
near_zero_y() { printf '\\x0b\\x%02x' $(($1 & 255)); }
near_zero_z() { printf '\\x0c\\x%02x' $(($1 & 255)); }
slider_z() { printf '\\x03\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8)); }
seed() { printf "$2" >"$out/$1"; }

# Main display, both reset screens, MAX VALUES' reset without a code, an alarm acknowledged
# (Z at 0 reads +5.1 g, beyond the +5.0 g threshold).
seed main_and_resets "$ON$SPLASH$F2$F1$F1$F1$F1$F2$CW$F1$SEL$(printf '\\x03\\x00\\x00')$(idle 12)$SEL$SEL$F2$SEL"
# Main menu into DISPLAY SETUP: contrast to its top, backlight and language flipped, French.
seed display_setup "$ON$SPLASH$SEL$CW$SEL$CW$SEL$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$SEL$CW$SEL$CW$SEL$CW$SEL$CW$SEL$F2$SEL$F1$F1$F1$SEL$SEL"
# G-FORCE SETUP with KeyFast: span and both thresholds wrapped, Z-AXIS CAL trimmed.
seed gforce_setup "$ON$SPLASH$FAST_SWITCH$SEL$CW$CW$SEL$CW$SEL$CW$CW$CW$CW$CW$CW$CW$SEL$CW$SEL$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$CW$SEL$CW$SEL$CCW$CCW$CCW$CCW$CCW$CCW$CCW$CCW$CCW$CCW$CCW$CCW$SEL$CW$SEL$F1$F1$F2$SEL$SEL"
# A code set through the change flow (1000), replaced with the master code 8130 and a failed
# confirmation, then asked for by MAX VALUES' reset: right, then wrong.
seed code_flow "$ON$SPLASH$SEL$CW$CW$SEL$F2$F2$F2$F2$F2$SEL$SEL$SEL$SEL$SEL$CW$SEL$SEL$SEL$SEL$CW$SEL$SEL$SEL$SEL$SEL$SEL$CCW$CCW$SEL$CW$SEL$CW$CW$CW$SEL$SEL$CW$CW$SEL$SEL$SEL$SEL$SEL$SEL$SEL$SEL$SEL$F1$F1$F1$F1$F1$SEL$F1$F1$SEL$CW$F1$CW$SEL$SEL$SEL$SEL$SEL$CW$F1$SEL$SEL$SEL$SEL$SEL"
# Calibrate switch on: ADC VALUES, CALIBRATE at zero deflection, the 0 g button at a tiny one.
seed calibrate "$ON$CAL_SWITCH$SPLASH$SEL$CW$CW$CW$SEL$CW$SEL$CW$CW$CW$CW$SEL$CW$SEL$SEL$CW$SEL$SEL$(near_zero_y 3)$(idle 12)$CAL_0G$(idle 12)$CAL_1G$(idle 12)$CAL_SWITCH$CCW$CCW$SEL"
# Raw codes above 5 in the slot, ON while on (during the splash and in the loop), OFF, ON again.
seed restarts "$ON$(printf '\\x81\\xff')$ON$(idle 20)$ON$SPLASH$(printf '\\x01\\x06\\x01\\xc8')$SEL$(printf '\\x81\\x07')$ON$OFF$(printf '\\x00\\x00')$ON$(idle 90)$OFF"
# A 1 g calibration five counts from the zero: the slider ends then read hundreds of g, which
# the main display shows as over range; the alarm acknowledged, both resets confirmed.
seed over_range "$ON$SPLASH$(near_zero_z -5)$(idle 12)$CAL_1G$(slider_z 0)$(idle 12)$SEL$F2$F1$SEL$(slider_z 4096)$(idle 12)$SEL$F1$F1$SEL$CW$SEL"

rep() { local s='' i; for ((i = 0; i < $1; i++)); do s+="$2"; done; printf '%s' "$s"; }
# Enters a four-digit code on a code screen from a clean entry: each digit stepped up from 0,
# then SELECT (on the last digit SELECT completes the code).
code() { local i; for ((i = 0; i < 4; i++)); do rep "${1:i:1}" "$CW"; printf '%s' "$SEL"; done; }
# From the main display: the change flow from G-FORCE SETUP's code row with the master code, the
# new code entered and confirmed; back on the main display.
set_code() {
    printf '%s' "$SEL$CW$CW$SEL$(rep 5 "$CW")$SEL$(code 8130)$(code "$1")$(code "$1")$SEL"
    printf '%s' "$(rep 5 "$CCW")$SEL$CCW$CCW$SEL"
}
# MAX VALUES' reset asked for a code from the main display.
try_reset() { printf '%s' "$CW$F1$(code "$1")$SEL"; }

# Every screen in French, CONTRAST first: the language flipped in DISPLAY SETUP, then each screen
# visited and its keys pressed, through the code change flow and a refused and an accepted reset.
seed french "$ON$SPLASH$SEL$CW$SEL$CW$CW$CW$SEL$CW$SEL$CCW$CCW$SEL$CW$CW$CCW$F1$F2$SEL$CCW$SEL$CW$SEL$CW$SEL$CW$CCW$SEL$CW$SEL$CW$SEL$CW$SEL$CW$SEL$CW$CCW$F1$SEL$CW$SEL$(code 8130)$(code 4321)$(code 4321)$SEL$(rep 5 "$CCW")$SEL$CCW$CCW$SEL$(try_reset 4322)$(try_reset 4321)$F1$F1$SEL$F2$F1$SEL$F1$F2$F2$SEL$CAL_SWITCH$(idle 2)$SEL$CW$CW$CW$SEL$SEL$CW$SEL$CW$SEL$SEL$CW$SEL$SEL$SEL"
# The reset code's entry with codes that differ from the one in force in a single digit, each
# digit in turn, then the right one: a check that compares fewer digits lets one of them in.
seed reset_digits "$ON$SPLASH$(set_code 1234)$(try_reset 1235)$(try_reset 1244)$(try_reset 1334)$(try_reset 2234)$(try_reset 0234)$(try_reset 1230)$(try_reset 1234)"
# Another code with zeros and nines, and the change flow refused with a near miss.
seed reset_digits_9 "$ON$SPLASH$(set_code 9090)$(try_reset 9091)$(try_reset 9990)$(try_reset 0090)$(try_reset 9000)$(try_reset 9090)$SEL$CW$CW$SEL$(rep 5 "$CW")$SEL$(code 9091)$SEL$SEL$(code 9090)$(code 1111)$(code 1112)$SEL"
# Calibrations with Y and Z apart, so that a calibration that takes the other axis's count shows:
# the panel's buttons and CALIBRATE's rows, with ADC VALUES, in English and then in French. The
# sliders move only away from the main display, where a key would only acknowledge the alarm.
slider_y() { printf '\\x02\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8)); }
axes="$SEL$CW$CW$CW$SEL$(slider_y 1500)$(slider_z 2600)$(idle 12)$CAL_1G$(idle 2)$CAL_0G$(idle 2)"
axes+="$SEL$CW$SEL$CW$SEL$SEL$(slider_y 3000)$(slider_z 1100)$(idle 12)$SEL$SEL$CW$SEL$SEL"
axes+="$(slider_y 700)$(slider_z 3900)$(idle 12)$SEL$SEL$CCW$SEL$SEL$CCW$SEL"
french="$CCW$CCW$CCW$SEL$CW$CW$CW$SEL$CW$SEL$CCW$CCW$CCW$SEL$CW$CW$SEL"
french+="$(slider_y 2900)$(slider_z 1300)$(idle 12)$SEL$CW$SEL$CW$SEL$SEL$CW$SEL$SEL"
seed calibrate_axes "$ON$CAL_SWITCH$SPLASH$axes$french$OFF$(slider_y 100)$CAL_1G$CAL_0G"
