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
#include "pcmain/timage.h"
#include "pcmain/tshape.h"
#include "pcmain/window_layout.h"

TForm1* Form1 = nullptr;

namespace {

using window_layout::control;

// Both inputs span the ADC's counts, right end included.
constexpr int kAdcMin = 0;
constexpr int kAdcMax = 4096;
constexpr int kAdcStart = 2048;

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
    slider->setRange(kAdcMin, kAdcMax);
    slider->setValue(kAdcStart);  // before any handler is connected: the labels keep "0"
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
      pacing_(*this, kPassesPerSecond, [this] { Button2Click(); }) {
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
    pacing_.run(run_instrument);
}

void TForm1::Button2Click() {
    state.powerOffRequested = 1;
}

void TForm1::Button3Click() {
    post_key(KEY_CCW);
}

void TForm1::Button4Click() {
    post_key(KEY_CW);
}

void TForm1::setOrientation(int y, int z) {
    TrackBar1->setValue(y);
    TrackBar2->setValue(z);
}

void TForm1::Button5Click() {
    setOrientation(2029, 2012);  // 1G
}

void TForm1::Button6Click() {
    setOrientation(2112, 2087);  // 0G
}

void TForm1::Button7Click() {
    setOrientation(2030, 2090);  // Left
}

void TForm1::Button8Click() {
    setOrientation(2029, 2089);  // Right
}

void TForm1::Button9Click() {
    setOrientation(2031, 2167);  // Down
}

// The calibrations take the samples of the latest measurement step, not the slider positions.
void TForm1::Button10Click() {
    calibrate_1g();
}

void TForm1::Button11Click() {
    calibrate_0g();
}

void TForm1::TrackBar1Change() {
    state.adcInputY = TrackBar1->value();
    setCaption(Label13, TrackBar1->value());
}

void TForm1::TrackBar2Change() {
    state.adcInputZ = TrackBar2->value();
    setCaption(Label3, TrackBar2->value());
}

void TForm1::Image3Click() {
    post_key(KEY_F1);
}

void TForm1::Image5Click() {
    post_key(KEY_SELECT);
}

void TForm1::Image6Click() {
    post_key(KEY_F2);
}

int TForm1::inputY() const {
    return TrackBar1->value();
}

int TForm1::inputZ() const {
    return TrackBar2->value();
}

bool TForm1::calibrateSwitchOn() const {
    return CheckBox2->isChecked();
}

bool TForm1::keyfastSwitchOn() const {
    return CheckBox3->isChecked();
}

void TForm1::showAlarmLed(bool lit) {
    Shape1->setBrushColor(QColor::fromRgb(lit ? colours::clRed : colours::clMaroon));
}

// The run loop hides the view while it draws a frame so that no half-drawn frame shows. Holding
// the view's painting back does that without the repaint that showing a hidden widget costs
// (see LcdView): the view stays on screen with the last whole frame.
void TForm1::showLcd(bool visible) {
    Image1->holdPainting(!visible);
}

void TForm1::presentFrame(const uint8_t* frame) {
    Image1->present(frame);
}

void TForm1::pumpEvents() {
    pacing_.pump();
    emit pumped();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (pacing_.mayClose())
        event->accept();
    else
        event->ignore();
}
