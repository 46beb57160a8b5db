/*
 * Turns wheel and middle-button events on the knob's click area into knob signals, through an
 * event filter installed on that area. Wheel angle adds up in angle_, and each full notch emits
 * one turn; a middle-button press followed by a release inside the area emits pressed.
 */
#include "pcmain/knob_wheel.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

KnobWheel::KnobWheel(QWidget* knob) : QObject(knob) {
    knob->installEventFilter(this);
}

bool KnobWheel::eventFilter(QObject* watched, QEvent* event) {
    auto* knob = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Wheel: {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            // Turning back drops what was turned the other way.
            if ((delta < 0 && angle_ > 0) || (delta > 0 && angle_ < 0)) angle_ = 0;
            angle_ += delta;
            // A negative angle is the wheel turned towards the user, so clockwise: a delta of -150
            // emits one clockwise and keeps -30 for the next event.
            for (; angle_ <= -kNotch; angle_ += kNotch) emit clockwise();
            for (; angle_ >= kNotch; angle_ -= kNotch) emit anticlockwise();
            return true;
        }
        case QEvent::MouseButtonPress:
            // Other buttons return false, so the knob still receives them.
            if (static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton) return false;
            wheelDown_ = true;
            return true;
        case QEvent::MouseButtonRelease: {
            auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::MiddleButton) return false;
            // A click, as with the left button: pressed and released over the area.
            const bool click = wheelDown_ && knob->rect().contains(release->position().toPoint());
            wheelDown_ = false;
            if (click) emit pressed();
            return true;
        }
        default:
            return false;
    }
}
