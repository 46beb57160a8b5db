#include "pcmain/pcmain.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>

#include "firmware/firmware.h"
#include "pcmain/colours.h"
#include "pcmain/knob_wheel.h"
#include "pcmain/lcd_view.h"
#include "pcmain/session_recording.h"
#include "pcmain/timage.h"
#include "pcmain/tshape.h"
#include "pcmain/window_layout.h"

TForm1* Form1 = nullptr;

namespace {

using window_layout::control;

template <typename Control>
Control* place(Control* widget, const window_layout::Control& row) {
    widget->setObjectName(QLatin1String(row.name.data(), row.name.size()));
    widget->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
    return widget;
}

QString captionOf(const window_layout::Control& row) {
    return QString::fromLatin1(row.caption.data(), row.caption.size());
}

QLabel* makeLabel(QWidget* parent, const window_layout::Control& row) {
    return place(new QLabel(captionOf(row), parent), row);
}

QPushButton* makeButton(QWidget* parent, const window_layout::Control& row) {
    auto* button = place(new QPushButton(captionOf(row), parent), row);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QSlider* makeSlider(QWidget* parent, const window_layout::Control& row) {
    auto* slider = place(new QSlider(Qt::Horizontal, parent), row);
    // Both inputs span the ADC's counts, right end included.
    slider->setRange(panel::kAdcMin, panel::kAdcMax);
    slider->setValue(panel::kAdcMiddle);  // before any handler is connected: the labels keep "0"
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QCheckBox* makeCheckBox(QWidget* parent, const window_layout::Control& row) {
    return place(new QCheckBox(captionOf(row), parent), row);
}

// The value labels size themselves to their caption, keeping their left edge and height, so
// that "2029" shows whole where "0" was.
void setCaption(QLabel* label, int value) {
    const QString text = QString::number(value);
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      pacing_(*this, panel_, kPassesPerSecond, [this] { Button2Click(); }) {
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Morvanta QV-7"));
    setFixedSize(window_layout::kClientWidth, window_layout::kClientHeight);

    // The form was designed in a narrow 11-pixel sans-serif face: the condensed face is the one
    // whose captions fit the designed sizes ("GForce Y" in 45 pixels, "0" in 6 x 13). A pixel
    // size keeps them fitting whatever the screen's resolution.
    QFont face;
    face.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
    face.setStyleHint(QFont::SansSerif);
    face.setPixelSize(11);
    setFont(face);

    createControls();
    chainTabOrder();
    connectHandlers();
    panel_.set_view(this);
}

TForm1::~TForm1() {
    pacing_.abandon();
    if (Form1 == this) Form1 = nullptr;
}

// Every control's place, size and caption come from the window's layout table (window_layout.h);
// this is how each is made and what it holds.
void TForm1::createControls() {
    Image2 = place(new TImage(this), control("Image2"));
    Image2->setPicture(QImage(QStringLiteral(":/pcmain/face.jpg")), true,
                       QImage(QStringLiteral(":/pcmain/face@2x.jpg")));
    Label13 = makeLabel(this, control("Label13"));
    Shape1 = place(new TShape(this), control("Shape1"));
    Shape1->setBrushColor(QColor::fromRgb(colours::clRed));
    Image3 = place(new TImage(this), control("Image3"));
    Image5 = place(new TImage(this), control("Image5"));
    Image6 = place(new TImage(this), control("Image6"));
    // The face's click areas have no caption of their own: what a screen reader calls them.
    Image3->setAccessibleName(QStringLiteral("F1 key (up)"));
    Image5->setAccessibleName(QStringLiteral("Knob (press)"));
    Image6->setAccessibleName(QStringLiteral("F2 key (down)"));
    Label1 = makeLabel(this, control("Label1"));
    Label2 = makeLabel(this, control("Label2"));
    Label3 = makeLabel(this, control("Label3"));

    // Windowed controls from here on: created after every picture-type control, they lie over
    // the picture.
    Button1 = makeButton(this, control("Button1"));
    Button2 = makeButton(this, control("Button2"));
    TrackBar1 = makeSlider(this, control("TrackBar1"));

    StatusBar1 = place(new QStatusBar(this), control("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    Panel1 = place(new QFrame(this), control("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    QPalette panel = Panel1->palette();
    panel.setColor(QPalette::Window, QColor::fromRgb(colours::clScrollBar));
    Panel1->setPalette(panel);
    Panel1->setAutoFillBackground(true);
    static_assert(control("Image1").rect.width == LcdView::kSize.width() &&
                  control("Image1").rect.height == LcdView::kSize.height());
    Image1 = place(new LcdView(Panel1), control("Image1"));

    CheckBox2 = makeCheckBox(this, control("CheckBox2"));
    CheckBox3 = makeCheckBox(this, control("CheckBox3"));
    // Created after TrackBar1, so it lies over TrackBar1's bottom 13 rows.
    TrackBar2 = makeSlider(this, control("TrackBar2"));
    // Over the bottom of the picture; Button4 also covers a corner of the knob's click area.
    Button3 = makeButton(this, control("Button3"));
    Button4 = makeButton(this, control("Button4"));

    GroupBox1 = place(new QGroupBox(captionOf(control("GroupBox1")), this), control("GroupBox1"));
    Button5 = makeButton(GroupBox1, control("Button5"));
    Button6 = makeButton(GroupBox1, control("Button6"));
    Button7 = makeButton(GroupBox1, control("Button7"));
    Button8 = makeButton(GroupBox1, control("Button8"));
    Button9 = makeButton(GroupBox1, control("Button9"));

    Button10 = makeButton(this, control("Button10"));
    Button11 = makeButton(this, control("Button11"));
}

void TForm1::chainTabOrder() {
    QWidget* const order[] = {Button1,   Button2, TrackBar1, CheckBox2, CheckBox3,
                              TrackBar2, Button3, Button4,   Button5,   Button6,
                              Button7,   Button8, Button9,   Button10,  Button11};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm1::Button11Click);
    // valueChanged fires on user moves and on setValue, and never when the value stays.
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm1::TrackBar2Change);
    // The switches have no handlers: the frame loop reads them. The panel keeps their state.
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        if (on != panel_.calibrate_switch())
            record(on ? "switch calibrate on" : "switch calibrate off");
        panel_.set_calibrate_switch(on);
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
        if (on != panel_.keyfast_switch()) record(on ? "switch keyfast on" : "switch keyfast off");
        panel_.set_keyfast_switch(on);
    });
    connect(Image3, &TImage::clicked, this, &TForm1::Image3Click);
    connect(Image5, &TImage::clicked, this, &TForm1::Image5Click);
    connect(Image6, &TImage::clicked, this, &TForm1::Image6Click);
    // The mouse wheel turns the knob as its buttons do, and a wheel click presses it.
    auto* wheel = new KnobWheel(Image5);
    connect(wheel, &KnobWheel::clockwise, this, &TForm1::Button4Click);
    connect(wheel, &KnobWheel::anticlockwise, this, &TForm1::Button3Click);
    connect(wheel, &KnobWheel::pressed, this, &TForm1::Image5Click);
}

// When first shown, the window, its frame included where the platform already knows the frame,
// is centred on its screen.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* display = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(display->geometry().center());
        move(frame.topLeft());
    }
}

void TForm1::Button1Click() {
    // A click while the instrument is on runs inside its pump_events: the panel then restarts
    // the running loop in place and returns at once.
    record("on");
    pacing_.run([this] { panel_.press_on(); });
    if (recording_ && !panel_.running()) recording_->ended(pumps_);
}

void TForm1::Button2Click() {
    record("off");
    panel_.press_off();
}

void TForm1::Button3Click() {
    record("press ccw");
    panel_.click_key(KEY_CCW);
}

void TForm1::Button4Click() {
    record("press cw");
    panel_.click_key(KEY_CW);
}

void TForm1::record(const std::string& command) {
    if (recording_) recording_->action(command.c_str(), pumps_, panel_.running(), panel_.phase());
}

// The presets move the sliders through the panel, which shows each move here
// (control_moved): the slider's change handler runs only when its position changes.
void TForm1::Button5Click() {
    record(std::string("preset ") + panel::kPresets[0].name);
    panel_.press_preset(panel::kPresets[0]);  // 1G
}

void TForm1::Button6Click() {
    record(std::string("preset ") + panel::kPresets[1].name);
    panel_.press_preset(panel::kPresets[1]);  // 0G
}

void TForm1::Button7Click() {
    record(std::string("preset ") + panel::kPresets[2].name);
    panel_.press_preset(panel::kPresets[2]);  // Left
}

void TForm1::Button8Click() {
    record(std::string("preset ") + panel::kPresets[3].name);
    panel_.press_preset(panel::kPresets[3]);  // Right
}

void TForm1::Button9Click() {
    record(std::string("preset ") + panel::kPresets[4].name);
    panel_.press_preset(panel::kPresets[4]);  // Down
}

// The calibrations take the samples of the latest measurement step, not the slider positions.
void TForm1::Button10Click() {
    record("calibrate 1g");
    panel_.press_calibrate_1g();
}

void TForm1::Button11Click() {
    record("calibrate 0g");
    panel_.press_calibrate_0g();
}

void TForm1::TrackBar1Change() {
    // A move the panel made (a preset's) was recorded as the preset.
    if (panel_.move_slider_y(TrackBar1->value())) record("y " + std::to_string(TrackBar1->value()));
    setCaption(Label13, TrackBar1->value());
}

void TForm1::TrackBar2Change() {
    if (panel_.move_slider_z(TrackBar2->value())) record("z " + std::to_string(TrackBar2->value()));
    setCaption(Label3, TrackBar2->value());
}

void TForm1::Image3Click() {
    record("press f1");
    panel_.click_key(KEY_F1);
}

void TForm1::Image5Click() {
    record("press select");
    panel_.click_key(KEY_SELECT);
}

void TForm1::Image6Click() {
    record("press f2");
    panel_.click_key(KEY_F2);
}

// A control the panel moved (a preset's slider) shows its new state; setting the state a
// widget already has does nothing, so a move the widget made itself ends here.
void TForm1::control_moved(panel::Control control) {
    switch (control) {
        case panel::Control::kSliderY:
            TrackBar1->setValue(panel_.slider_y());
            break;
        case panel::Control::kSliderZ:
            TrackBar2->setValue(panel_.slider_z());
            break;
        case panel::Control::kCalibrateSwitch:
            CheckBox2->setChecked(panel_.calibrate_switch());
            break;
        case panel::Control::kKeyfastSwitch:
            CheckBox3->setChecked(panel_.keyfast_switch());
            break;
    }
}

int TForm1::inputY() const {
    return panel_.slider_y();
}

int TForm1::inputZ() const {
    return panel_.slider_z();
}

bool TForm1::calibrateSwitchOn() const {
    return panel_.calibrate_switch();
}

bool TForm1::keyfastSwitchOn() const {
    return panel_.keyfast_switch();
}

void TForm1::showAlarmLed(bool lit) {
    panel_.set_alarm_led(lit);
    Shape1->setBrushColor(QColor::fromRgb(lit ? colours::clRed : colours::clMaroon));
}

// The run loop hides the view while it draws a frame so that no half-drawn frame shows. Holding
// the view's painting back does that without the repaint that showing a hidden widget costs
// (see LcdView): the view stays on screen with the last whole frame.
void TForm1::showLcd(bool visible) {
    panel_.set_lcd_visible(visible);
    // The screen that draws this pass's frame: one that takes a key and moves on to another
    // screen still draws this frame, and the new one draws the next.
    if (!visible) passScreen_ = reinterpret_cast<const void*>(state.currentScreen);
    Image1->holdPainting(!visible);
}

void TForm1::presentFrame(const uint8_t* frame) {
    panel_.present_frame();
    if (!Image1->present(frame)) return;
    // The LCD view's accessible text is read again when the screen or the language changes, not
    // every frame. A frame with nothing to read (a screen not drawn yet) is tried again on every
    // 25th changed frame (twice a second at most), and at once when the screen or the language
    // differs from the frame's before.
    const void* screen = panel_.frame_was_pass() ? passScreen_ : nullptr;
    if (screen != presentedScreen_ || state.language != presentedLanguage_) describeRetryIn_ = 0;
    presentedScreen_ = screen;
    presentedLanguage_ = state.language;
    if (screen == describedScreen_ && state.language == describedLanguage_) return;
    if (describeRetryIn_ > 0) {
        --describeRetryIn_;
        return;
    }
    if (Image1->describeShownFrame()) {
        describedScreen_ = screen;
        describedLanguage_ = state.language;
    } else {
        describeRetryIn_ = 24;
    }
}

void TForm1::pumpEvents() {
    ++pumps_;
    pacing_.pump();
    emit pumped();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // However the window closes (its close button, SIGTERM, SIGINT), the recording ends on the
    // frame the window shows, before the instrument is switched off.
    if (recording_) recording_->finish(pumps_, panel_.running(), panel_.frame());
    if (pacing_.mayClose())
        event->accept();
    else
        event->ignore();
}
