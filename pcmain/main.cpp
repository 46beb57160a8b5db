// The simulator: one window, shown until it is closed (or a SIGTERM or SIGINT closes it).
// Started without options it writes nothing; --record writes the session as a script, --play
// plays one in the window (and --exit closes it at the end, with the script's status).
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "pcmain/command_line.h"
#include "pcmain/pcmain.h"
#include "pcmain/session_recording.h"
#include "pcmain/termination_signals.h"
#include "pcmain/window_player.h"
#include "script/script_files.h"

int main(int argc, char** argv) {
    catch_termination_signals();
    const CommandLine command = read_command_line(argc, argv, QV7_VERSION);
    if (command.action != CommandLine::Action::Run) {
        std::fputs(command.text.c_str(), command.exitStatus == 0 ? stdout : stderr);
        return command.exitStatus;
    }

    // A script to play is read, with every file it names, before any window opens: a bad one
    // gets the runner's messages and status.
    sim::Script script;
    if (!command.playPath.empty()) {
        std::vector<std::string> errors;
        script = sim::read_script_file(command.playPath, errors);
        for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        if (!errors.empty()) return 2;
    }
    SessionRecording recording;
    if (!command.recordPath.empty()) {
        std::string why;
        if (!recording.open(command.recordPath, why)) {
            std::fprintf(stderr, "qv7-simulator: --record: %s\n", why.c_str());
            return 2;
        }
    }

    // The X11 window class is the application's name: the desktop entry's StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("qv7-simulator"));
    QApplication::setApplicationVersion(QStringLiteral(QV7_VERSION));
    std::vector<char*> qtArgs = qt_arguments(argc, argv);
    int qtArgc = static_cast<int>(qtArgs.size()) - 1;
    QApplication app(qtArgc, qtArgs.data());
    if (qtArgc > 1) {
        const CommandLine rest = unexpected_arguments(qtArgc, qtArgs.data());
        std::fputs(rest.text.c_str(), stderr);
        return rest.exitStatus;
    }
    // Desktops find the window's menu entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QV7_APP_ID));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(QV7_APP_ID), QIcon(QStringLiteral(":/pcmain/icon.png"))));

    TForm1 form;
    close_on_termination_signals(&form);
    if (!command.recordPath.empty()) form.setRecording(&recording);
    form.show();

    WindowPlayer player(form, std::filesystem::path(command.playPath).parent_path().string());
    int playStatus = 0;
    if (!command.playPath.empty()) {
        QTimer::singleShot(0, &form, [&] {
            const sim::PlayResult result = player.play(script);
            if (player.takenOver()) {
                std::printf("STOPPED %s: the user took over\n", script.path.c_str());
                return;
            }
            if (result.outcome == sim::Outcome::kPassed)
                std::printf("PASS %s\n", script.path.c_str());
            else
                std::printf("FAIL %s: %s\n", script.path.c_str(), result.reason.c_str());
            std::fflush(stdout);
            playStatus = result.outcome == sim::Outcome::kPassed   ? 0
                         : result.outcome == sim::Outcome::kFailed ? 1
                                                                   : 2;
            if (command.exitAfterPlay) form.close();
        });
    }
    const int status = app.exec();
    return status != 0 ? status : playStatus;
}
