// The host operations of the run loop, served by the window through its named functions.
// Without a window (before it is made, or once it is gone) they read neutral values and show
// nothing.
#include <QCoreApplication>

#include "firmware/firmware.h"
#include "pcmain/pcmain.h"

int32_t read_input_y() {
    return Form1 ? Form1->inputY() : 0;
}

int32_t read_input_z() {
    return Form1 ? Form1->inputZ() : 0;
}

bool read_calibrate_switch() {
    return Form1 && Form1->calibrateSwitchOn();
}

bool read_keyfast_switch() {
    return Form1 && Form1->keyfastSwitchOn();
}

void set_alarm_led(bool lit) {
    if (Form1) Form1->showAlarmLed(lit);
}

void set_lcd_visible(bool visible) {
    if (Form1) Form1->showLcd(visible);
}

void present_frame() {
    if (Form1) Form1->presentFrame(state.frameBuffer);
}

void pump_events() {
    if (Form1)
        Form1->pumpEvents();
    else if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
