// The simulator: one window, shown until it is closed (or a SIGTERM or SIGINT closes it).
#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "pcmain/command_line.h"
#include "pcmain/pcmain.h"
#include "pcmain/termination_signals.h"

int main(int argc, char** argv) {
    catch_termination_signals();
    const CommandLine command = read_command_line(argc, argv, QV7_VERSION);
    if (command.action != CommandLine::Action::Run) {
        std::fputs(command.text.c_str(), command.exitStatus == 0 ? stdout : stderr);
        return command.exitStatus;
    }

    // The X11 window class is the application's name: the desktop entry's StartupWMClass.
    QApplication::setApplicationName(QStringLiteral("qv7-simulator"));
    QApplication::setApplicationVersion(QStringLiteral(QV7_VERSION));
    QApplication app(argc, argv);
    if (argc > 1) {
        const CommandLine rest = unexpected_arguments(argc, argv);
        std::fputs(rest.text.c_str(), stderr);
        return rest.exitStatus;
    }
    // Desktops find the window's menu entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(QV7_APP_ID));
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(QV7_APP_ID), QIcon(QStringLiteral(":/pcmain/icon.png"))));

    TForm1 form;
    close_on_termination_signals(&form);
    form.show();
    return app.exec();
}
