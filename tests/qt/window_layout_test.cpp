// The window as it opens: its frame, every control of the layout table in its place with its
// caption, none outside the window or over another unless meant, the tab order, which control
// lies over which, and the instrument picture behind them.
#include "pcmain/window_layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

#include "pcmain/colours.h"
#include "pcmain/lcd_view.h"
#include "pcmain/timage.h"
#include "pcmain/tshape.h"
#include "tests/qt/form_fixture.h"

namespace {

QString captionOf(const QWidget* control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    return QString();
}

QRect rectOf(const window_layout::Control& row) {
    return QRect(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
}

// The window's controls: its children that have a name of their own (Qt names some of its
// internal widgets "qt_...").
QList<QWidget*> namedControls(const TForm1& form) {
    QList<QWidget*> named;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            named << w;
    return named;
}

// The named control at a point of the window: the topmost one there.
QString controlAt(const TForm1& form, QPoint point) {
    for (QWidget* w = form.childAt(point); w && w != &form; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QString();
}

}  // namespace

class WindowLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    void init() { form = qvtest::freshForm(); }
    void cleanup() { form.reset(); }

    void theWindow() {
        QCOMPARE(Form1, form.get());
        QCOMPARE(form->windowTitle(), QStringLiteral("Morvanta QV-7"));
        QCOMPARE(form->size(), QSize(621, 404));
        QCOMPARE(form->minimumSize(), QSize(621, 404));
        QCOMPARE(form->maximumSize(), QSize(621, 404));
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!form->findChild<QMenuBar*>());
        const QPoint off = form->frameGeometry().center() - form->screen()->geometry().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1, "centred on the screen");
        QCOMPARE(form->font().pixelSize(), 11);
        QCOMPARE(form->font().styleHint(), QFont::SansSerif);
    }

    // Every control of the layout table is there, made by the window with its place and caption.
    void controls() {
        for (const window_layout::Control& row : window_layout::kControls) {
            const QString name = QString::fromLatin1(row.name.data(), row.name.size());
            const QWidget* control = form->findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            const QString parent = row.parent.empty()
                                       ? QStringLiteral("Form1")
                                       : QString::fromLatin1(row.parent.data(), row.parent.size());
            QCOMPARE(control->parentWidget()->objectName(), parent);
            QCOMPARE(control->geometry(), rectOf(row));
            QCOMPARE(captionOf(control),
                     QString::fromLatin1(row.caption.data(), row.caption.size()));
            QVERIFY2(control->isVisible(), qPrintable(name));
        }
        QCOMPARE(namedControls(*form).size(), qsizetype(window_layout::kControls.size()));
    }

    // What the user sees: every control whole inside the window and inside the control that holds
    // it, and no two side by side overlapping, as the window opens and with the value labels at
    // their widest. Where controls lie over the instrument's face they lie whole on it; over one
    // another only where the window means them to.
    void nothingOutsideOrOverlapping_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("as the window opens") << -1;
        QTest::newRow("counts of four digits") << 4096;
        QTest::newRow("counts of one digit") << 0;
    }

    void nothingOutsideOrOverlapping() {
        QFETCH(int, count);
        if (count >= 0) {
            form->TrackBar1->setValue(count == 0 ? 1 : 0);  // the labels change only on a move
            form->TrackBar2->setValue(count == 0 ? 1 : 0);
            form->TrackBar1->setValue(count);
            form->TrackBar2->setValue(count);
        }
        // Deliberate: TrackBar2 lies over TrackBar1's bottom rows, and the two knob buttons over
        // the bottom corners of the knob's click area (Clockwise 11 x 7 pixels, AntiClockwise
        // 3 x 7).
        const QSet<QPair<QString, QString>> meant = {
            {"TrackBar1", "TrackBar2"}, {"Image5", "Button4"}, {"Image5", "Button3"}};
        const QRect face = form->Image2->geometry();
        const QList<QWidget*> controls = namedControls(*form);
        for (const QWidget* control : controls) {
            const QString name = control->objectName();
            const QRect inParent = control->parentWidget()->rect();
            QVERIFY2(inParent.contains(control->geometry()), qPrintable(name + " sticks out"));
            if (control != form->Image2 && control->parentWidget() == form.get() &&
                control->geometry().intersects(face))
                QVERIFY2(face.contains(control->geometry()),
                         qPrintable(name + " lies partly off the face"));
        }
        for (qsizetype a = 0; a < controls.size(); ++a) {
            for (qsizetype b = a + 1; b < controls.size(); ++b) {
                const QWidget* first = controls[a];
                const QWidget* second = controls[b];
                if (first->parentWidget() != second->parentWidget()) continue;
                if (first == form->Image2 || second == form->Image2) continue;  // checked above
                if (!first->geometry().intersects(second->geometry())) continue;
                const QPair<QString, QString> pair{first->objectName(), second->objectName()};
                QVERIFY2(meant.contains(pair) || meant.contains({pair.second, pair.first}),
                         qPrintable(pair.first + " overlaps " + pair.second));
            }
        }
    }

    // Each caption shows whole: no text runs past its control's edge.
    void captionsFit() {
        for (const QWidget* control : namedControls(*form)) {
            const QString caption = captionOf(control).trimmed();
            if (caption.isEmpty()) continue;
            int room = control->width();
            if (qobject_cast<const QCheckBox*>(control))
                room -= control->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            QVERIFY2(control->fontMetrics().horizontalAdvance(caption) <= room,
                     qPrintable(control->objectName() + ": \"" + caption + "\" does not fit"));
        }
    }

    // Each control is the member of its name, of its kind.
    void membersAreTheNamedControls() {
        QCOMPARE(form->findChild<QPushButton*>("Button1"), form->Button1);
        QCOMPARE(form->findChild<QSlider*>("TrackBar2"), form->TrackBar2);
        QCOMPARE(form->findChild<QCheckBox*>("CheckBox3"), form->CheckBox3);
        QCOMPARE(form->findChild<TImage*>("Image5"), form->Image5);
        QCOMPARE(form->findChild<LcdView*>("Image1"), form->Image1);
        QCOMPARE(form->findChild<TShape*>("Shape1"), form->Shape1);
        QCOMPARE(form->findChild<QLabel*>("Label13"), form->Label13);
        QCOMPARE(form->findChild<QFrame*>("Panel1"), form->Panel1);
        QCOMPARE(form->findChild<QGroupBox*>("GroupBox1"), form->GroupBox1);
        QCOMPARE(form->findChild<QStatusBar*>("StatusBar1"), form->StatusBar1);
        QCOMPARE(form->findChild<QPushButton*>("Button11"), form->Button11);
    }

    void settingsAsTheWindowOpens() {
        for (const QSlider* slider : {form->TrackBar1, form->TrackBar2}) {
            QCOMPARE(slider->orientation(), Qt::Horizontal);
            QCOMPARE(slider->minimum(), 0);
            QCOMPARE(slider->maximum(), 4096);
            QCOMPARE(slider->value(), 2048);
            QCOMPARE(slider->tickPosition(), QSlider::NoTicks);
        }
        QVERIFY(!form->CheckBox2->isChecked());
        QVERIFY(!form->CheckBox3->isChecked());
        QCOMPARE(form->Shape1->brushColor(), QColor::fromRgb(colours::clRed));
        QVERIFY(form->Image1->picture().isNull());
        QCOMPARE(form->Panel1->frameShape(), QFrame::Panel);
        QCOMPARE(form->Panel1->frameShadow(), QFrame::Raised);
        QCOMPARE(form->Panel1->lineWidth(), 1);
        QVERIFY(form->StatusBar1->currentMessage().isEmpty());
        QVERIFY(!form->StatusBar1->isSizeGripEnabled());
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            QVERIFY2(!button->isDefault() && !button->autoDefault(),
                     qPrintable(button->objectName()));
            QVERIFY(button->shortcut().isEmpty());
            QVERIFY(button->toolTip().isEmpty());
        }
        // Nothing has run yet, so nothing reached the instrument.
        QCOMPARE(state.adcInputY, 0);
        QCOMPARE(state.adcInputZ, 0);
    }

    void tabOrder() {
        const QStringList expected = {"Button1",   "Button2", "TrackBar1", "CheckBox2", "CheckBox3",
                                      "TrackBar2", "Button3", "Button4",   "Button5",   "Button6",
                                      "Button7",   "Button8", "Button9",   "Button10",  "Button11"};
        QStringList order;
        QWidget* w = form->Button1;
        do {
            if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(form.get()))
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != form->Button1 && order.size() <= expected.size());
        QCOMPARE(order, expected);
    }

    // Windowed controls lie over the picture-type ones, and a later control over an earlier one.
    void stacking_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("topmost");
        QTest::newRow("the sliders' overlap") << QPoint(520, 46) << "TrackBar2";
        QTest::newRow("above the overlap") << QPoint(520, 20) << "TrackBar1";
        QTest::newRow("below the overlap") << QPoint(520, 70) << "TrackBar2";
        QTest::newRow("the LED over the picture") << QPoint(167, 31) << "Shape1";
        QTest::newRow("the F1 area over the picture") << QPoint(97, 263) << "Image3";
        QTest::newRow("the knob area") << QPoint(166, 270) << "Image5";
        QTest::newRow("Clockwise over the knob's corner") << QPoint(146, 299) << "Button4";
        QTest::newRow("AntiClockwise over the picture") << QPoint(200, 315) << "Button3";
        QTest::newRow("the LCD view") << QPoint(168, 157) << "Image1";
        QTest::newRow("the panel's bevel") << QPoint(39, 92) << "Panel1";
        QTest::newRow("the picture itself") << QPoint(10, 10) << "Image2";
        QTest::newRow("a preset in its group") << QPoint(420, 156) << "Button5";
    }

    void stacking() {
        QFETCH(QPoint, point);
        QFETCH(QString, topmost);
        QCOMPARE(controlAt(*form, point), topmost);
    }

    // The face as drawn behind the controls: read where each control lies over it.
    void instrumentPicture_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("what");
        QTest::newRow("a corner") << QPoint(3, 3) << "white";
        QTest::newRow("the face beside the LCD window") << QPoint(20, 160) << "black";
        QTest::newRow("under Shape1") << QPoint(167, 31) << "red";
        QTest::newRow("under Panel1") << QPoint(168, 157) << "grey";
        QTest::newRow("under Image3, the F1 key") << QPoint(81, 262) << "grey";
        QTest::newRow("under Image5, the knob") << QPoint(166, 277) << "grey";
        QTest::newRow("under Image6, the F2 key") << QPoint(222, 264) << "grey";
    }

    void instrumentPicture() {
        QFETCH(QPoint, point);
        QFETCH(QString, what);
        QCOMPARE(form->Image2->picture().size(), QSize(371, 371));
        const QImage shown = form->Image2->grab().toImage();
        QCOMPARE(shown.size(), QSize(336, 323));
        const QColor c = shown.pixelColor(point);
        const int spread =
            qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue()));
        if (what == "white") QVERIFY(c.lightness() > 240);
        if (what == "black") QVERIFY(c.lightness() < 40);
        if (what == "red") QVERIFY(c.red() > 150 && c.green() < 80 && c.blue() < 80);
        if (what == "grey") QVERIFY(spread < 30 && c.lightness() > 60 && c.lightness() < 220);
    }
};

QTEST_MAIN(WindowLayout)
#include "window_layout_test.moc"
