// The simulator window: the instrument's face with its LCD view, LED and key areas, and the
// controls that stand in for the instrument's hardware. The controls keep the names the form was
// designed with (Button1, TrackBar1, Image5, ...), each also its objectName, and each handler is
// a slot named after its control and event. What each control is:
//
//   Image2     the instrument's face (picture)      Button1    ON
//   Panel1     the frame around the LCD view        Button2    OFF
//   Image1     the LCD view, in Panel1              Button3    the knob turned anticlockwise
//   Shape1     the alarm LED                        Button4    the knob turned clockwise
//   Image3     the F1 key (up arrow), click area    Button5    the 1G preset
//   Image5     the knob pressed, click area         Button6    the 0G preset
//   Image6     the F2 key (down arrow), click area  Button7    the Left preset
//   TrackBar1  the Y input (ADC counts)             Button8    the Right preset
//   TrackBar2  the Z input (ADC counts)             Button9    the Down preset
//   Label13    TrackBar1's value                    Button10   calibrate at 1 g
//   Label3     TrackBar2's value                    Button11   calibrate at 0 g
//   Label1/2   the captions of the two inputs       GroupBox1  frames the five presets
//   CheckBox2  the Calibrate switch                 StatusBar1 empty
//   CheckBox3  the KeyFast switch
#pragma once

#include <QWidget>
#include <cstdint>
#include <string>

#include "panel/panel.h"
#include "pcmain/pacing.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class LcdView;
class SessionRecording;
class TImage;
class TShape;

// The handlers call the window's panel, which keeps the rules of the controls; the window is
// the panel's view, showing the sliders and switches the panel moves.
class TForm1 : public QWidget, private panel::View {
    Q_OBJECT

public:
    // Passes of the frame loop (and splash frames) per second while paced: the splash lasts
    // 1.6 s and the G filter, ten passes long, settles in 0.2 s.
    static constexpr int kPassesPerSecond = panel::kFramesPerSecond;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Paced by default. Unpaced, pump_events never waits: a pass follows the previous one at
    // once (what the tests use).
    void setPacing(bool paced) { pacing_.setPaced(paced); }
    bool pacing() const { return pacing_.paced(); }

    // True while an ON click's run is in progress.
    bool instrumentRunning() const { return panel_.running(); }

    // --record: every action the handlers take is written to `recording` as it happens.
    void setRecording(SessionRecording* recording) { recording_ = recording; }

    // What the controls stand for, and what the LED and the LCD view show.
    panel::Panel& panel() { return panel_; }
    const panel::Panel& panel() const { return panel_; }

    // What the host operations read from the window and show in it (host_qt.cpp), so that they
    // need not know the controls.
    int inputY() const;  // the sliders' positions
    int inputZ() const;
    bool calibrateSwitchOn() const;
    bool keyfastSwitchOn() const;
    void showAlarmLed(bool lit);
    void showLcd(bool visible);
    void presentFrame(const uint8_t* frame /*LCD_FRAME_BYTES*/);
    // pump_events: handles every pending event and, while paced, waits for the next pass's
    // turn, handling events as they come (pacing.h).
    void pumpEvents();

    // The controls, in creation order: a later one lies over an earlier one, and every windowed
    // control is created after the picture-type ones so that it lies over them.
    TImage* Image2;
    QLabel* Label13;
    TShape* Shape1;
    TImage* Image3;
    TImage* Image5;
    TImage* Image6;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Button1;
    QPushButton* Button2;
    QSlider* TrackBar1;
    QStatusBar* StatusBar1;
    QFrame* Panel1;
    LcdView* Image1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QSlider* TrackBar2;
    QPushButton* Button3;
    QPushButton* Button4;
    QGroupBox* GroupBox1;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button7;
    QPushButton* Button8;
    QPushButton* Button9;
    QPushButton* Button10;
    QPushButton* Button11;

signals:
    // Emitted by every pump_events once the pending events have been handled and, paced, the
    // pass's turn has come: a place to script clicks while the instrument runs.
    void pumped();

public slots:
    void Button1Click();   // ON
    void Button2Click();   // OFF
    void Button3Click();   // AntiClockwise
    void Button4Click();   // Clockwise
    void Button5Click();   // 1G
    void Button6Click();   // 0G
    void Button7Click();   // Left
    void Button8Click();   // Right
    void Button9Click();   // Down
    void Button10Click();  // Calibrate 1G
    void Button11Click();  // Calibrate 0G
    void TrackBar1Change();
    void TrackBar2Change();
    void Image3Click();  // F1 key
    void Image5Click();  // knob pressed
    void Image6Click();  // F2 key

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void chainTabOrder();
    void connectHandlers();
    void control_moved(panel::Control control) override;
    // An action handled, for the recording (before the panel takes it, so that the phase is the
    // one the user acted in).
    void record(const std::string& command);

    bool centred_ = false;
    SessionRecording* recording_ = nullptr;
    int64_t pumps_ = 0;  // pump_events calls so far: the recording's clock while on
    // The screen and language the LCD view's accessible text was read on (the splash: no screen).
    const void* describedScreen_ = nullptr;
    const void* passScreen_ = nullptr;  // the screen that draws the frame of the pass under way
    int describedLanguage_ = -1;
    // The screen and language of the frame presented last, and the changed frames to let go by
    // before a frame with nothing to read is read again.
    const void* presentedScreen_ = nullptr;
    int presentedLanguage_ = -1;
    int describeRetryIn_ = 0;
    panel::Panel panel_;
    Pacing pacing_;  // the instrument's run inside the window's event loop
};

// The one window of the program.
extern TForm1* Form1;
