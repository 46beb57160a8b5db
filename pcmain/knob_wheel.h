// The mouse wheel over the knob's click area turns the knob, and a click of the wheel presses
// it, as the knob's own controls do: a comfort of the desktop that the instrument's face invites.
// Wheel towards the user is clockwise (a list moves down, as it does when scrolled); away is
// anticlockwise. One turn per notch: a classic wheel sends 120 units of angle a notch, smooth
// devices send smaller steps, which add up until they make a notch.
#pragma once

#include <QObject>

class QWidget;

class KnobWheel : public QObject {
    Q_OBJECT

public:
    // Watches the events of the knob's click area.
    explicit KnobWheel(QWidget* knob);

signals:
    void clockwise();
    void anticlockwise();
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int kNotch = 120;  // QWheelEvent's angle units a notch (1/8 degree each)
    int angle_ = 0;                     // turned towards a notch and not yet taken
    bool wheelDown_ = false;            // the wheel pressed over the area, not yet released
};
