// --play FILE.qv7: a scenario script played in the window at real time. The script works the
// window's panel, so the controls move as it moves them (the sliders and the switch boxes follow
// the panel), and ON goes through the window's own ON, so the run is paced and closes as a
// click's run does. Frames while the instrument is off are 20 ms of real time. The user may take
// over at any moment: a mouse press or a key press in the window ends the playing and leaves the
// instrument as it is.
#pragma once

#include <QObject>
#include <string>

#include "script/script_player.h"

class TForm1;

class WindowPlayer : public QObject, public sim::PlayerHost {
public:
    // `folder`: where snapshots go (the script's folder).
    WindowPlayer(TForm1& form, std::string folder);

    // Plays `script` (its files loaded) from the window's state; returns when it has ended, or
    // when the user took over and the run in progress (if any) has ended.
    sim::PlayResult play(const sim::Script& script);
    // The user took over during the last play.
    bool takenOver() const { return takenOver_; }

    panel::Panel& panel() override;
    void press_on() override;
    void frame_passed(int64_t index, sim::Power power) override;
    bool write_snapshot(const std::string& name, const uint8_t* frame, std::string& why) override;
    std::string describe_mismatch(int line, const uint8_t* actual,
                                  const uint8_t* expected) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeOver();

    TForm1& form_;
    std::string folder_;
    sim::ScriptPlayer* player_ = nullptr;
    bool takenOver_ = false;
};
