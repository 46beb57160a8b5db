/*
 * Paces passes with one QBasicTimer whose ticks only set passDue_, and pump blocks in
 * processEvents until that flag or a pending close ends the wait. enter refuses runs once a close
 * is pending. leave acts only when the panel reports no run left: it stops the clock and performs
 * any deferred close.
 */
#include "pcmain/pacing.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <QWidget>

// The period is an integer division: 50 passes a second give 20 ms, while 30 give 33 ms, which
// paces slightly faster than asked.
Pacing::Pacing(QWidget& window, const panel::Panel& panel, int passesPerSecond,
               std::function<void()> switchOff)
    : window_(window),
      panel_(panel),
      periodMs_(1000 / passesPerSecond),
      switchOff_(std::move(switchOff)) {}

bool Pacing::enter() {
    return !closeRequested_;
}

void Pacing::leave() {
    if (panel_.running()) return;  // a restart: the run goes on
    clock_.stop();
    passDue_ = false;
    if (closeRequested_) {
        closeRequested_ = false;
        window_.close();
    }
}

void Pacing::pump() {
    if (!paced_ || closeRequested_) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    if (!clock_.isActive()) {
        passDue_ = false;
        clock_.start(periodMs_, Qt::PreciseTimer, this);
    }
    if (passDue_) {
        // Late: the tick is already there, so only what waits is served.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        while (!passDue_ && !closeRequested_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    passDue_ = false;
}

void Pacing::timerEvent(QTimerEvent* event) {
    if (event->timerId() == clock_.timerId())
        passDue_ = true;
    else
        QObject::timerEvent(event);
}

bool Pacing::mayClose() {
    if (!panel_.running()) return true;
    closeRequested_ = true;
    switchOff_();
    return false;
}

void Pacing::abandon() {
    if (panel_.running()) switchOff_();
}
