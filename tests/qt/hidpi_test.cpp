// The window on screens whose device pixel ratio is 1, 1.5 and 2 (run once each, with
// QT_SCALE_FACTOR set): the LCD stays made of equal solid blocks, one per LCD pixel, and the
// instrument picture is drawn from its high-resolution version where the ratio is above 1.
#include <QTest>
#include <cmath>
#include <cstring>

#include "pcmain/colours.h"
#include "pcmain/lcd_view.h"
#include "pcmain/timage.h"
#include "tests/qt/form_fixture.h"

namespace {

QByteArray columnsOf(uint8_t even, uint8_t odd) {
    QByteArray frame(LCD_FRAME_BYTES, 0);
    for (int i = 0; i < LCD_FRAME_BYTES; ++i) frame[i] = char(i % 2 ? odd : even);
    return frame;
}

// The mean difference of two pictures of one size, per channel, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * x.width() * x.height());
}

}  // namespace

class HiDpi : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    qreal ratio = 1;

private slots:
    void initTestCase() {
        // The ratio this run was started for: a run that did not get it tests nothing.
        const qreal wanted =
            qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
        form = qvtest::freshForm();
        ratio = form->devicePixelRatioF();
        QCOMPARE(ratio, wanted);
        form.reset();
    }
    void init() { form = qvtest::freshForm(); }
    void cleanup() { form.reset(); }

    void lcdBlocks_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("checkerboard") << columnsOf(0x55, 0xaa);
        QTest::newRow("stripes across") << columnsOf(0x0f, 0x0f);
        QTest::newRow("every other column") << columnsOf(0xff, 0x00);
        QTest::newRow("one pixel") << [] {
            QByteArray frame(LCD_FRAME_BYTES, 0);
            frame[3 * LCD_WIDTH + 77] = char(0x10);  // pixel 77, 28
            return frame;
        }();
    }

    // Each LCD pixel is a solid square of 2 x ratio device pixels in its colour, so that no
    // column or row of the LCD is wider than another.
    void lcdBlocks() {
        QFETCH(QByteArray, frame);
        std::memcpy(state.frameBuffer, frame.constData(), LCD_FRAME_BYTES);
        present_frame();
        const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int block = int(2 * ratio);
        QVERIFY(shown.width() >= LCD_WIDTH * block && shown.height() >= LCD_HEIGHT * block);
        for (int y = 0; y < LCD_HEIGHT * block; ++y)
            for (int x = 0; x < LCD_WIDTH * block; ++x) {
                const bool lit = lcd_lit(state.frameBuffer, x / block, y / block);
                if (shown.pixel(x, y) != (lit ? colours::clBlack : colours::clInactiveBorder))
                    QFAIL(qPrintable(QStringLiteral("device pixel %1,%2 of LCD pixel %3,%4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(x / block)
                                         .arg(y / block)));
            }
    }

    // Above a ratio of 1 the picture is the high-resolution one brought to the device size,
    // not the plain one enlarged (which would look blurred).
    void faceIsSharp() {
        const QImage shown = form->Image2->grab().toImage();
        const QSize device = shown.size();
        const QImage plain = QImage(QStringLiteral(":/pcmain/face.jpg"))
                                 .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (ratio == 1) {
            QCOMPARE(meanDifference(shown, plain), 0.0);
            return;
        }
        const QImage sharp = QImage(QStringLiteral(":/pcmain/face@2x.jpg"))
                                 .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(meanDifference(shown, sharp), 0.0);
        QVERIFY(meanDifference(shown, plain) > 0.5);
    }
};

QTEST_MAIN(HiDpi)
#include "hidpi_test.moc"
