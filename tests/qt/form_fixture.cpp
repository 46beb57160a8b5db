/*
 * Helpers shared by the Qt window tests. freshForm resets the program state and returns a shown
 * TForm1 with pacing off. viewArt samples the LCD view so that it can be compared with frameArt's
 * text of the frame buffer. Script files steps by pump number and runs them from the form's pumped
 * signal during one ON run, clicking OFF at the last scripted pump.
 */
#include "tests/qt/form_fixture.h"

#include <QImage>
#include <QPushButton>
#include <QTest>

#include "frames/frame_art.h"
#include "pcmain/colours.h"
#include "pcmain/lcd_view.h"

namespace qvtest {

std::unique_ptr<TForm1> freshForm() {
    reset_to_program_start();
    auto form = std::make_unique<TForm1>();
    form->setPacing(false);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the window was not exposed");
    return form;
}

void click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

QString screenName(ScreenFn screen) {
    return QString::fromLatin1(screen_short_name(screen));
}

QString frameArt() {
    return QString::fromStdString(frame_to_art(state.frameBuffer));
}

QString viewArt(const TForm1& form) {
    const QImage& view = form.Image1->picture();
    if (view.isNull()) return QStringLiteral("(no picture)");
    // The view draws each LCD pixel as a 2x2 block, so sampling (2x, 2y) reads one device pixel
    // per LCD pixel.
    return QString::fromStdString(pixels_to_art(LCD_WIDTH, LCD_HEIGHT, [&](int x, int y) {
        return view.pixel(2 * x, 2 * y) == colours::clBlack;
    }));
}

Script& Script::atPump(int pump, std::function<void()> step) {
    steps_[pump].push_back(std::move(step));
    return *this;
}

Script& Script::then(std::function<void()> step) {
    // then uses next_ and advances it, so chained steps run on successive pumps. wait skips passes
    // in between.
    return atPump(next_++, std::move(step));
}

Script& Script::wait(int passes) {
    next_ += passes;
    return *this;
}

int Script::run() {
    // Far more pumps than any script needs: a run that OFF did not end is stopped here.
    constexpr int kRunaway = 100000;
    // With no steps, OFF is clicked at pump kSplashFrames.
    const int last = steps_.empty() ? kSplashFrames : steps_.rbegin()->first;
    int pump = 0;
    const auto connection = QObject::connect(&form_, &TForm1::pumped, [&] {
        if (auto found = steps_.find(pump); found != steps_.end())
            for (auto& step : found->second) step();
        if (pump == last) click(form_.Button2);
        if (pump >= kRunaway) state.powerOffRequested = 1;
        ++pump;
    });
    // run returns the pump count read after this click, which counts the whole run's passes
    // because the ON click returns only once the run has ended.
    click(form_.Button1);
    QObject::disconnect(connection);
    return pump;
}

}  // namespace qvtest
