#include "pcmain/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace {

// A signal handler may do next to nothing safely, so it only writes a byte into a socket pair;
// the event loop reads it from the other end and closes the window there (the self-pipe trick).
int g_pair[2] = {-1, -1};

extern "C" void on_termination_signal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = saved;
}

}  // namespace

void catch_termination_signals() {
    if (g_pair[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0) return;
    struct sigaction action = {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void close_on_termination_signals(QWidget* window) {
    if (g_pair[1] < 0) return;
    auto* notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[16];
        [[maybe_unused]] const ssize_t read = ::read(g_pair[1], bytes, sizeof bytes);
        window->close();
    });
}
