// The LCD view: a frame presented at twice its size, read back from the view's picture; the
// panel's colour before the first frame and in the column and row that no frame covers; painting
// held back while a pass draws; repaints only for a frame that differs, and none at all in a
// pass where nothing changed.
#include "pcmain/lcd_view.h"

#include <QApplication>
#include <QFrame>
#include <QPaintEvent>
#include <QSlider>
#include <QTest>

#include "pcmain/colours.h"
#include "tests/qt/form_fixture.h"

namespace {

QByteArray frameOf(std::initializer_list<std::pair<int, uint8_t>> bytes, uint8_t fill = 0) {
    QByteArray frame(LCD_FRAME_BYTES, char(fill));
    for (auto [index, value] : bytes) frame[index] = char(value);
    return frame;
}

// Counts the paint events a control receives (installed on the application: any control's).
class PaintCounter : public QObject {
public:
    int paints = 0;
    QStringList painted;  // the names of the controls painted
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted << watched->objectName();
        }
        return false;
    }
};

}  // namespace

class LcdViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    void present(const QByteArray& frame) {
        std::memcpy(state.frameBuffer, frame.constData(), sizeof state.frameBuffer);
        present_frame();
    }

private slots:
    void init() { form = qvtest::freshForm(); }
    void cleanup() { form.reset(); }

    void panelColourUntilTheFirstFrame() {
        QVERIFY(form->Image1->picture().isNull());
        const QImage panel = form->Panel1->grab().toImage();
        for (QPoint p : {QPoint(1, 1), QPoint(129, 65), QPoint(257, 129), QPoint(200, 20)})
            QCOMPARE(panel.pixel(p), colours::clScrollBar);
    }

    void frames_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("all off") << frameOf({});
        QTest::newRow("bit 0 of byte 0: the top left pixel") << frameOf({{0, 0x01}});
        QTest::newRow("bit 7 of the last byte: the bottom right pixel") << frameOf({{1023, 0x80}});
        QTest::newRow("a page's rows, one bit each")
            << frameOf({{130, 0x01}, {131, 0x02}, {133, 0x80}});
        QTest::newRow("stripes") << frameOf({}, 0x55);
        QTest::newRow("all on") << frameOf({}, 0xff);
        // Every byte different, in no order: each pixel lands in its own block or not at all.
        QByteArray scattered(LCD_FRAME_BYTES, 0);
        uint32_t x = 2463534242u;
        for (char& byte : scattered) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            byte = char(x);
        }
        QTest::newRow("scattered") << scattered;
    }

    // Each LCD pixel is a 2x2 block, black when lit and the unlit colour when not; the view's
    // last column and row keep the panel's colour.
    void frames() {
        QFETCH(QByteArray, frame);
        present(frame);
        const QImage& view = form->Image1->picture();
        QCOMPARE(view.size(), QSize(257, 129));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x) {
                const QRgb expected =
                    lcd_lit(reinterpret_cast<const uint8_t*>(frame.constData()), x, y)
                        ? colours::clBlack
                        : colours::clInactiveBorder;
                for (QPoint p : {QPoint(2 * x, 2 * y), QPoint(2 * x + 1, 2 * y),
                                 QPoint(2 * x, 2 * y + 1), QPoint(2 * x + 1, 2 * y + 1)})
                    if (view.pixel(p) != expected)
                        QFAIL(qPrintable(QStringLiteral("LCD pixel %1,%2 at %3,%4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(p.x())
                                             .arg(p.y())));
            }
        for (int y = 0; y < 129; ++y) QCOMPARE(view.pixel(256, y), colours::clScrollBar);
        for (int x = 0; x < 257; ++x) QCOMPARE(view.pixel(x, 128), colours::clScrollBar);
        // And that is what the window shows.
        QCOMPARE(form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), view);
    }

    void theTopLeftPixelIsOneBlock() {
        present(frameOf({{0, 0x01}}));
        const QImage& view = form->Image1->picture();
        for (QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            QCOMPARE(view.pixel(p), colours::clBlack);
        for (QPoint p : {QPoint(2, 0), QPoint(0, 2), QPoint(2, 2)})
            QCOMPARE(view.pixel(p), colours::clInactiveBorder);
    }

    // Nothing is kept from the frame before.
    void eachFrameIsWhole() {
        present(frameOf({}, 0xff));
        present(frameOf({{5, 0x10}}));
        QCOMPARE(qvtest::viewArt(*form), qvtest::frameArt());
    }

    // The run loop hides the view while it draws a frame: the view stays shown and holds its
    // painting back instead, then paints the new frame, whole, once shown again.
    void holdingPaintingBack() {
        present(frameOf({}, 0xff));
        QCoreApplication::processEvents();
        PaintCounter view;
        form->Image1->installEventFilter(&view);
        set_lcd_visible(false);
        QVERIFY(form->Image1->isVisible());
        present(frameOf({{5, 0x10}}));
        QCoreApplication::processEvents();
        QCOMPARE(view.paints, 0);
        set_lcd_visible(true);
        QCoreApplication::processEvents();
        QCOMPARE(view.paints, 1);
        QCOMPARE(qvtest::viewArt(*form), qvtest::frameArt());
    }

    // A frame like the one shown is not drawn or painted again; any other is, on its pass.
    void repaintsOnlyAFrameThatDiffers() {
        const QByteArray a = frameOf({{0, 0x01}}), b = frameOf({{1023, 0x80}});
        PaintCounter view;
        form->Image1->installEventFilter(&view);
        QStringList paints;
        for (const QByteArray* frame : {&a, &a, &b, &b, &a}) {
            view.paints = 0;
            set_lcd_visible(false);
            present(*frame);
            set_lcd_visible(true);
            QCoreApplication::processEvents();
            paints << QString::number(view.paints);
            QCOMPARE(qvtest::viewArt(*form), qvtest::frameArt());
        }
        QCOMPARE(paints.join(' '), QStringLiteral("1 0 1 0 1"));
    }

    // On the main display with nothing changing a pass paints nothing at all: not the view, the
    // LED, the labels or anything else of the window.
    void idlePassesPaintNothing() {
        PaintCounter window;
        qvtest::Script script(*form);
        script.atPump(qvtest::kSplashFrames + 20, [&] { qApp->installEventFilter(&window); });
        script.wait(32);
        script.then([&] {
            qApp->removeEventFilter(&window);
            QCOMPARE(window.painted, QStringList());
        });
        script.run();
    }

    // With a slider moving, G and the frame change: the view repaints on each pass whose frame
    // differs from the one before, alone of the LCD's panel, never the bare panel beneath it, so
    // no blank view ever shows.
    void changingPassesRepaintTheViewOnly() {
        PaintCounter panel, view;
        QByteArray last;
        int changed = 0;
        auto frameChanged = [&] {
            const QByteArray frame(reinterpret_cast<const char*>(state.frameBuffer),
                                   LCD_FRAME_BYTES);
            changed += !last.isNull() && frame != last;
            last = frame;
        };
        qvtest::Script script(*form);
        script.atPump(qvtest::kSplashFrames + 1, [&] {
            form->Panel1->installEventFilter(&panel);
            form->Image1->installEventFilter(&view);
            frameChanged();
        });
        for (int pass = 1; pass <= 12; ++pass)
            script.then([&, pass] {
                frameChanged();
                form->TrackBar2->setValue(2048 + 160 * pass);
            });
        script.then([&] {
            frameChanged();
            QVERIFY(changed >= 5);
            QCOMPARE(view.paints, changed);
            QCOMPARE(panel.paints, 0);
            QCOMPARE(qvtest::viewArt(*form), qvtest::frameArt());
        });
        script.run();
    }
};

QTEST_MAIN(LcdViewTest)
#include "lcd_view_test.moc"
