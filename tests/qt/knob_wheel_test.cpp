// The mouse wheel over the knob's click area: turned, it posts a knob turn per notch, towards
// the user clockwise; clicked, it presses the knob. Elsewhere on the face it does nothing.
#include <QTest>
#include <QWheelEvent>

#include "pcmain/timage.h"
#include "tests/qt/form_fixture.h"

namespace {

// Turns the wheel over a control by the given angle, in QWheelEvent's units (120 a notch).
void wheel(QWidget* control, QPoint angle) {
    const QPointF at = control->rect().center();
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &event);
}

// The key each event posted ("-" for none), taking it from the slot as a pass would.
QString takeKey() {
    const int key = state.keyEvent;
    state.keyEvent = KEY_NONE;
    switch (key) {
        case KEY_NONE:
            return QStringLiteral("-");
        case KEY_SELECT:
            return QStringLiteral("SELECT");
        case KEY_CW:
            return QStringLiteral("CW");
        case KEY_CCW:
            return QStringLiteral("CCW");
        default:
            return QString::number(key);
    }
}

}  // namespace

class KnobByWheel : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = qvtest::freshForm(); }
    void cleanup() { form.reset(); }

    void turning_data() {
        QTest::addColumn<QList<int>>("angles");  // vertical angle of each event
        QTest::addColumn<QString>("keys");       // the key each event posted
        QTest::newRow("a notch towards the user") << QList<int>{-120} << "CW";
        QTest::newRow("a notch away") << QList<int>{120} << "CCW";
        QTest::newRow("notch after notch") << QList<int>{-120, -120, 120} << "CW CW CCW";
        QTest::newRow("a smooth device's steps add up")
            << QList<int>{-40, -40, -40, -40} << "- - CW -";
        QTest::newRow("steps left over carry on") << QList<int>{-100, -100, -40} << "- CW CW";
        QTest::newRow("turning back drops the other way's steps")
            << QList<int>{60, -60, -60} << "- - CW";
        // The slot holds one key; the second notch is lost, as a second click would be.
        QTest::newRow("two notches in one event") << QList<int>{-240} << "CW";
        QTest::newRow("no vertical angle") << QList<int>{0} << "-";
    }

    void turning() {
        QFETCH(QList<int>, angles);
        QFETCH(QString, keys);
        QStringList posted;
        for (int angle : angles) {
            wheel(form->Image5, QPoint(0, angle));
            posted << takeKey();
        }
        QCOMPARE(posted.join(' '), keys);
    }

    void sidewaysTurnsNothing() {
        wheel(form->Image5, QPoint(-120, 0));
        QCOMPARE(takeKey(), QStringLiteral("-"));
    }

    void wheelOverTheKeysTurnsNothing() {
        for (TImage* key : {form->Image3, form->Image6}) {
            wheel(key, QPoint(0, -120));
            QCOMPARE(takeKey(), QStringLiteral("-"));
        }
    }

    void wheelClickPressesTheKnob() {
        QTest::mouseClick(form->Image5, Qt::MiddleButton, Qt::NoModifier,
                          form->Image5->rect().center());
        QCOMPARE(takeKey(), QStringLiteral("SELECT"));
        // Released away from the knob, it is no click.
        QTest::mousePress(form->Image5, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(form->Image5, Qt::MiddleButton, Qt::NoModifier, QPoint(80, 80));
        QCOMPARE(takeKey(), QStringLiteral("-"));
        // Over a key, the wheel's click is no key.
        QTest::mouseClick(form->Image3, Qt::MiddleButton, Qt::NoModifier,
                          form->Image3->rect().center());
        QCOMPARE(takeKey(), QStringLiteral("-"));
    }
};

QTEST_MAIN(KnobByWheel)
#include "knob_wheel_test.moc"
