/*
 * Plays a scenario script in the simulator window by standing in as the ScriptPlayer's host: the
 * panel, the ON press and the snapshots all go through the form. While play runs, each pumped
 * signal from the form advances the player, and an application-wide event filter watches for the
 * user. The first press, key, wheel turn or close aimed at the form or any of its controls
 * abandons the player. Frames while the instrument is off are paced by a nested event loop, so the
 * window keeps answering. player_ points at a player on play's stack and is set only while play
 * runs.
 */
#include "pcmain/window_player.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>

#include "frames/frame_art.h"
#include "frames/frame_compare.h"
#include "frames/frame_png.h"
#include "pcmain/pcmain.h"

WindowPlayer::WindowPlayer(TForm1& form, std::string folder)
    : form_(form), folder_(std::move(folder)) {}

panel::Panel& WindowPlayer::panel() {
    return form_.panel();
}

void WindowPlayer::press_on() {
    form_.Button1Click();
}

void WindowPlayer::frame_passed(int64_t, sim::Power power) {
    // Frames while the instrument is on return at once, since the form's own run paces them. After
    // a takeover nothing waits, so the abandoned run ends quickly.
    if (power != sim::Power::kOff || takenOver_) return;
    // Off, nothing runs: the frame is 20 ms of the user's time, the window answering meanwhile.
    QEventLoop wait;
    // The timer is parented to the loop, so it goes away with it. The nested loop also lets the
    // event filter see a press made during an off frame.
    QTimer::singleShot(panel::kFrameMs, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

bool WindowPlayer::write_snapshot(const std::string& name, const uint8_t* frame, std::string& why) {
    const std::string path = (std::filesystem::path(folder_) / name).string();
    bool written = false;
    // The suffix picks the format: ".txt" is written as text art, and any other name as a PNG at
    // scale 2.
    if (name.ends_with(".txt")) {
        if (std::FILE* out = std::fopen(path.c_str(), "w")) {
            const std::string art = frame_to_art(frame);
            written = std::fwrite(art.data(), 1, art.size(), out) == art.size();
            // The result of fclose counts too, since buffered data may fail to reach the file only
            // when it is closed.
            written = std::fclose(out) == 0 && written;
        }
    } else {
        written = write_frame_png(frame, path, 2);
    }
    if (!written) why = "cannot write " + path;
    return written;
}

std::string WindowPlayer::describe_mismatch(int, const uint8_t* actual, const uint8_t* expected) {
    return frame_difference_text(frame_difference(actual, expected));
}

sim::PlayResult WindowPlayer::play(const sim::Script& script) {
    sim::ScriptPlayer player(script, *this);
    player_ = &player;
    takenOver_ = false;
    // The lambda holds the player by reference, so the connection must be cut before the player
    // leaves scope, as the disconnect below does.
    const QMetaObject::Connection pumps =
        connect(&form_, &TForm1::pumped, this, [&player] { player.pump(); });
    // Installed on the application rather than the form, so that events aimed at the form's child
    // controls are seen too.
    qApp->installEventFilter(this);
    sim::PlayResult result = player.play();
    qApp->removeEventFilter(this);
    disconnect(pumps);
    // Cleared so that a takeOver arriving after play has returned does nothing.
    player_ = nullptr;
    return result;
}

void WindowPlayer::takeOver() {
    // Only the first takeover during a play abandons the player.
    if (!player_ || takenOver_) return;
    takenOver_ = true;
    player_->abandon();
}

// Any press of the user's in the window, or its closing, ends the playing.
bool WindowPlayer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::Close:
            // The widget check comes before the cast. Events aimed at other windows, or at objects
            // that are not widgets, are ignored.
            if (watched->isWidgetType() &&
                (watched == &form_ || form_.isAncestorOf(static_cast<QWidget*>(watched))))
                takeOver();
            break;
        default:
            break;
    }
    // Never swallows the event: the user's click both ends the playing and acts on the control it
    // hit.
    return false;
}
