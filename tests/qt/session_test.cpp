// Recording what a user does in the window and playing a script in it, and what a screen reader
// reads: a session of clicks recorded and replayed by the runner ends on the frame the window
// showed; what a kill leaves replays up to its last flush; a played script moves the controls
// and gives way to a user's click; the LCD view's accessible text follows the screen.
#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "form_fixture.h"
#include "pcmain/lcd_view.h"
#include "pcmain/session_recording.h"
#include "pcmain/timage.h"
#include "pcmain/window_player.h"
#include "script/script.h"

namespace {

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The runner on `script`: its exit status and its output.
int runScenario(const QString& script, QString* output) {
    QProcess runner;
    runner.setProcessChannelMode(QProcess::MergedChannels);
    runner.start(QStringLiteral(QV7_SCENARIO_BIN), {script});
    if (!runner.waitForFinished(60000)) return -1;
    *output = QString::fromUtf8(runner.readAll());
    return runner.exitCode();
}

sim::Script parsed(const std::string& text) {
    std::vector<std::string> errors;
    sim::Script script = sim::parse_script(text, "played.qv7", errors);
    if (!errors.empty()) qWarning("%s", errors.front().c_str());
    return script;
}

QString accessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

}  // namespace

class Session : public QObject {
    Q_OBJECT

private slots:
    void recordedClicksReplayToTheSameFrame() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("session.qv7"));
        auto form = qvtest::freshForm();
        SessionRecording recording;
        std::string why;
        QVERIFY2(recording.open(path.toStdString(), why), why.c_str());
        form->setRecording(&recording);

        // Before ON: a slider moved and a switch set, while the instrument is off.
        form->TrackBar1->setValue(1500);
        qvtest::click(form->CheckBox3);
        QString cut;  // what a kill at that moment would have left
        qvtest::Script(*form)
            .then([&] { qvtest::click(form->Image5); })  // the main menu
            .wait(3)
            .then([&] { qvtest::click(form->Button4); })
            .then([&] { qvtest::click(form->Button7); })  // Left
            .wait(5)
            .then([&] {
                form->TrackBar2->setValue(3000);
                form->TrackBar2->setValue(3100);  // in one pump: one line
                qvtest::click(form->Image6);
                QTest::qWait(1200);  // the recording is written at least once a second
                cut = readAll(path);
            })
            .wait(4)
            .then([&] { qvtest::click(form->Image3); })
            .wait(2)
            .then([&] { form->close(); })  // ends the recording on this frame, then OFF
            .run();
        QVERIFY(!form->isVisible());

        const QString script = readAll(path);
        QVERIFY2(script.contains(QStringLiteral("\ny 1500\n")), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("\nswitch keyfast on\n")), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("\npreset left\n")), qPrintable(script));
        QVERIFY2(!script.contains(QStringLiteral("z 3000")), qPrintable(script));
        QVERIFY2(script.contains(QStringLiteral("\nz 3100\n")), qPrintable(script));
        QVERIFY2(script.endsWith(QStringLiteral("expect lcd session_end.txt\n")),
                 qPrintable(script));
        QString output;
        QCOMPARE(runScenario(path, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("PASS")), qPrintable(output));

        // The part written before the end parses and replays.
        QVERIFY2(cut.contains(QStringLiteral("\npress select\n")), qPrintable(cut));
        const QString cutPath = dir.filePath(QStringLiteral("cut.qv7"));
        QFile file(cutPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cut.toUtf8());
        file.close();
        QCOMPARE(runScenario(cutPath, &output), 0);
    }

    void aPlayedScriptMovesTheControls() {
        auto form = qvtest::freshForm();
        const sim::Script script =
            parsed("on\nwait 90\npreset down\nswitch calibrate on\ny 1234\nwait 2\n");
        WindowPlayer player(*form, QDir::tempPath().toStdString());
        const sim::PlayResult result = player.play(script);
        QCOMPARE(int(result.outcome), int(sim::Outcome::kPassed));
        QVERIFY(!player.takenOver());
        QCOMPARE(form->TrackBar1->value(), 1234);
        QCOMPARE(form->Label13->text(), QStringLiteral("1234"));
        QCOMPARE(form->TrackBar2->value(), panel::find_preset("down")->z);
        QVERIFY(form->CheckBox2->isChecked());
        QVERIFY(!form->instrumentRunning());
    }

    void aClickTakesOver() {
        auto form = qvtest::freshForm();
        const sim::Script script = parsed("on\nwait 200\npreset left\nwait 10s\n");
        WindowPlayer player(*form, QDir::tempPath().toStdString());
        int pumps = 0;
        connect(form.get(), &TForm1::pumped, this, [&] {
            ++pumps;
            if (pumps == 100) qvtest::click(form->Image5);   // the user's click: the playing ends
            if (pumps == 300) qvtest::click(form->Button2);  // and OFF, theirs too
        });
        const sim::PlayResult result = player.play(script);
        QVERIFY(player.takenOver());
        QVERIFY(!form->instrumentRunning());
        // The script's preset never came: the user had taken over.
        QCOMPARE(form->TrackBar1->value(), panel::kAdcMiddle);
        QVERIFY(pumps >= 300);
        QVERIFY(result.frames < 300);
    }

    void theLcdReadsAsTheScreenSays() {
        auto form = qvtest::freshForm();
        QCOMPARE(accessibleText(form->Image3, QAccessible::Name), QStringLiteral("F1 key (up)"));
        QCOMPARE(accessibleText(form->Image5, QAccessible::Name), QStringLiteral("Knob (press)"));
        QCOMPARE(accessibleText(form->Image6, QAccessible::Name), QStringLiteral("F2 key (down)"));

        QString mainName, menuName, menuDescription, laterName;
        qvtest::Script(*form)
            .then([&] { mainName = accessibleText(form->Image1, QAccessible::Name); })
            .then([&] { qvtest::click(form->Image5); })
            .wait(2)
            .then([&] {
                menuName = accessibleText(form->Image1, QAccessible::Name);
                menuDescription = accessibleText(form->Image1, QAccessible::Description);
                form->TrackBar1->setValue(500);  // the figures change, the screen does not
            })
            .wait(20)
            .then([&] { laterName = accessibleText(form->Image1, QAccessible::Name); })
            .run();
        QCOMPARE(menuName, QStringLiteral("MAIN MENU"));
        QVERIFY2(mainName != menuName, qPrintable(mainName));
        QVERIFY2(menuDescription.startsWith(menuName + QLatin1Char('\n')),
                 qPrintable(menuDescription));
        QVERIFY2(menuDescription.contains(QStringLiteral("\nEXIT\n")), qPrintable(menuDescription));
        QCOMPARE(laterName, menuName);
    }
};

QTEST_MAIN(Session)
#include "session_test.moc"
