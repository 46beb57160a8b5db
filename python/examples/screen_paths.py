"""How each screen is reached from the main display, as keys (with the calibrate switch on, so
that the main menu offers ADC VALUES and CALIBRATE)."""

GFORCE_SETUP = ["select", "cw", "cw", "select"]
ENTER_CURRENT_CODE = GFORCE_SETUP + ["cw"] * 5 + ["select"]
CODE_1200 = ["cw", "select", "cw", "cw", "select", "select", "select"]
ENTER_NEW_CODE = ENTER_CURRENT_CODE + ["select"] * 4  # the code is 0000 until changed
CONFIRM_NEW_CODE = ENTER_NEW_CODE + CODE_1200
MSG_CODE_CHANGED = CONFIRM_NEW_CODE + CODE_1200
# With the code 1200 set, resetting the maxima asks for it.
ENTER_RESET_CODE = MSG_CODE_CHANGED + ["select", "ccw"] * 1 + ["ccw"] * 4 + ["select"] + [
    "ccw"] * 2 + ["select", "cw", "f1"]

PATHS = {
    "main": [],
    "max_values": ["cw"],
    "reset_temp_max": ["cw", "f2", "f2"],
    "reset_cycles": ["f1"],
    "main_menu": ["select"],
    "display_setup": ["select", "cw", "select"],
    "contrast": ["select", "cw", "select", "cw", "select"],
    "gforce_setup": GFORCE_SETUP,
    "zaxis_cal": GFORCE_SETUP + ["cw"] * 4 + ["select"],
    "enter_current_code": ENTER_CURRENT_CODE,
    "msg_incorrect_code": ENTER_CURRENT_CODE + CODE_1200,
    "enter_new_code": ENTER_NEW_CODE,
    "confirm_new_code": CONFIRM_NEW_CODE,
    "msg_code_changed": MSG_CODE_CHANGED,
    "adc_values": ["select", "cw", "cw", "cw", "select"],
    "calibrate": ["select", "cw", "cw", "cw", "cw", "select"],
    "enter_reset_code": ENTER_RESET_CODE,
    "msg_done": ENTER_RESET_CODE + CODE_1200,
}

# Main menu, DISPLAY SETUP, the language row edited to French and back out to the main display.
TO_FRENCH = ["select", "cw", "select", "cw", "cw", "cw", "select", "cw", "select",
             "ccw", "ccw", "ccw", "select", "ccw", "select"]
