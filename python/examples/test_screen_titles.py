"""Every screen, in both languages, reached with the keys and recognised by its title's text."""

import pytest

import qv7
from screen_paths import PATHS, TO_FRENCH

# Each screen's heading as the LCD shows it: (English, French), one or two lines. The main
# display has no heading: its G readout stands there.
TITLES = {
    "main": (["0      +0.0"], ["0      +0.0"]),
    "max_values": (["MAX VALUES"], ["MAX VALEURS"]),
    "reset_temp_max": (["RESET", "TEMP MAX"], ["RAZ", "VALEURS"]),
    "reset_cycles": (["RESET", "CYCLE"], ["RAZ", "COMPTEURS"]),
    "main_menu": (["MAIN MENU"], ["MENU PRIN"]),
    "display_setup": (["DISPLAY SETUP"], ["CONFIG AFFICH"]),
    "contrast": (["CONTRAST"], ["CONTRASTE"]),
    "gforce_setup": (["G-FORCE SETUP"], ["CONFIG FORCE-G"]),
    "zaxis_cal": (["Z-AXIS CAL"], ["CAL AXE Z"]),
    "enter_current_code": (["ENTER CURRENT", "CODE"], ["ENTRER CODE", "ACTUEL"]),
    "msg_incorrect_code": (["MESSAGE", "INCORRECT"], ["MESSAGE", "CODE"]),
    "enter_new_code": (["ENTER NEW", "CODE"], ["ENTRER NOUVEAU", "CODE"]),
    "confirm_new_code": (["CONFIRM NEW", "CODE"], ["CONFIRMER", "NOUVEAU CODE"]),
    "msg_code_changed": (["MESSAGE", "CODE"], ["MESSAGE", "CHANGEMENT"]),
    "adc_values": (["ADC VALUES"], ["VALEURS A/D"]),
    "calibrate": (["CALIBRATE"], ["CALIBRER"]),
    "enter_reset_code": (["ENTER RESET", "CODE"], ["ENTRER CODE", "RAZ"]),
    "msg_done": (["MESSAGE", "DONE"], ["MESSAGE", "FAIT"]),
}


def test_every_screen_is_covered():
    assert set(PATHS) == set(TITLES) == set(qv7.SCREENS)


@pytest.mark.parametrize("language", ["en", "fr"])
@pytest.mark.parametrize("screen", sorted(PATHS))
def test_screen_title(instrument, screen, language):
    instrument.switch("calibrate", True)
    instrument.on()
    instrument.expect(lambda i: i.power == "on", within=3.0)  # past the splash
    if language == "fr":
        for key in TO_FRENCH:
            instrument.key(key)
        assert instrument.state.language == 1
    for key in PATHS[screen]:
        instrument.key(key)
    assert instrument.screen == screen
    title = TITLES[screen][language == "fr"]
    assert instrument.text()[: len(title)] == title
