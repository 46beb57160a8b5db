// SIGTERM and SIGINT (a logout, Ctrl-C in the terminal that started the simulator) close the
// window as its close button does: the instrument goes OFF if it is on, then the program ends
// with status 0.
#pragma once

class QWidget;

// Catches both signals from now on. Call it first thing in main: a signal that comes before the
// window exists is kept until the window can take it.
void catch_termination_signals();

// From now on, each caught signal, and one caught before, closes the window. Needs the
// application object; catch_termination_signals must have been called.
void close_on_termination_signals(QWidget* window);
