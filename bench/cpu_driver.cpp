// Runs the simulator's window as the program does, clicks ON and, once the splash is over,
// measures the share of one core that the process uses on the main display at the window's own
// pacing: with nothing changing, and then with the Z slider moving a little every pass, as while
// a user drags it. Beside it, the floor: a bare window whose only work is a precise timer ticking
// at the pass rate and doing nothing, which is what any program that wakes that often costs on
// this platform; the idle instrument is reported against it. The floor and the idle instrument
// are measured in turn, three times each. The figures come from the process's own accounting
// (getrusage: user and system time of every thread). Given the X server's process id, it also
// reports the server's share over the same times (from /proc), where a repaint costs as much
// again.
//   qv7_cpu_driver [seconds per measurement] [X server pid]
//   (default 10 s; QT_QPA_PLATFORM=offscreen to run without a desktop)
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "pcmain/pcmain.h"

namespace {

// On the main display with nothing changing, against the bare window: one wake-up a pass is the
// floor, and a pass's own work should add little to it.
constexpr double kIdleGoalRatio = 1.15;
constexpr int kRounds = 3;

double own_cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// User and system time of another process, from the 14th and 15th fields of /proc/PID/stat.
double process_cpu_seconds(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind(')');  // the command name may hold blanks
    if (end == std::string::npos) return 0;
    const char* field = text.c_str() + end + 2;  // field 3, the state
    for (int skip = 3; skip < 14; ++skip) field = std::strchr(field, ' ') + 1;
    char* next = nullptr;
    const unsigned long long user = std::strtoull(field, &next, 10);
    const unsigned long long system = std::strtoull(next, nullptr, 10);
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

double wall_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One measurement: from start() to the report.
struct Span {
    long serverPid = 0;
    double wall = 0, own = 0, server = 0;
    long pumps = 0;

    void start(long pumpsNow) {
        wall = wall_seconds();
        own = own_cpu_seconds();
        server = serverPid ? process_cpu_seconds(serverPid) : 0;
        pumps = pumpsNow;
    }
    double elapsed() const { return wall_seconds() - wall; }
    // Returns the process's share in percent.
    double report(const char* what, long pumpsNow) const {
        const double span = elapsed();
        const double share = 100 * (own_cpu_seconds() - own) / span;
        std::printf("%s: %.2f s, %ld passes, %.2f %% of one core", what, span, pumpsNow - pumps,
                    share);
        if (serverPid)
            std::printf(" (X server: %.2f %%)",
                        100 * (process_cpu_seconds(serverPid) - server) / span);
        std::printf("\n");
        return share;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const long serverPid = argc > 2 ? std::atol(argv[2]) : 0;
    QApplication app(argc, argv);
    std::printf("Platform %s, %d passes a second\n", qPrintable(QApplication::platformName()),
                TForm1::kPassesPerSecond);

    // The bare window stays on screen throughout, like the simulator's: neither costs anything
    // while nothing ticks and nothing changes.
    QWidget bare;
    bare.setFixedSize(621, 404);
    bare.show();
    TForm1 form;
    form.show();

    Span span{serverPid};
    auto measureBare = [&] {
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1000 / TForm1::kPassesPerSecond);
        long ticks = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        QEventLoop floor;
        double share = 0;
        tick.start();
        span.start(ticks);
        QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &floor, [&] {
            share = span.report("Bare window, a timer doing nothing", ticks);
            floor.quit();
        });
        floor.exec();
        return share;
    };

    enum class Stage { Splash, Idle, Slider } stage = Stage::Splash;
    bool lastRound = false;
    long pumps = 0;
    double idleShare = 0;
    // The splash and half a second for the G filter to settle, so that nothing changes from
    // then on.
    const long settled = 80 + TForm1::kPassesPerSecond / 2;
    // Counted in passes, so that no clock is read a pass.
    const long passes = std::lround(seconds * TForm1::kPassesPerSecond);
    QObject::connect(&form, &TForm1::pumped, [&] {
        ++pumps;
        switch (stage) {
            case Stage::Splash:
                if (pumps < settled) return;
                stage = Stage::Idle;
                span.start(pumps);
                return;
            case Stage::Idle:
                if (pumps - span.pumps < passes) return;
                idleShare = span.report("Main display, nothing changing", pumps);
                if (!lastRound) {
                    form.Button2->click();
                    return;
                }
                stage = Stage::Slider;
                span.start(pumps);
                return;
            case Stage::Slider: {
                // Back and forth over 100 counts, 4 a pass: G and the bar graph change.
                const int phase = int(pumps % 50);
                form.TrackBar2->setValue(2000 + 4 * (phase < 25 ? phase : 50 - phase));
                if (pumps - span.pumps < passes) return;
                span.report("Main display, Z slider moving", pumps);
                form.Button2->click();
                return;
            }
        }
    });

    // The two alternate, and each keeps its least share: what a busy neighbour does to a
    // measurement only ever adds to it.
    QTimer::singleShot(500, &form, [&] {
        double bareBest = 0, idleBest = 0;
        for (int round = 0; round < kRounds; ++round) {
            const double bareShare = measureBare();
            lastRound = round == kRounds - 1;
            stage = Stage::Splash;
            pumps = 0;
            form.Button1->click();  // returns once OFF has ended the run
            if (round == 0 || bareShare < bareBest) bareBest = bareShare;
            if (round == 0 || idleShare < idleBest) idleBest = idleShare;
        }
        const double ratio = bareBest > 0 ? idleBest / bareBest : 0;
        std::printf(
            "Nothing changing against the bare window, least of %d each: %.2f %% / %.2f %% = "
            "%.2fx (goal %.2fx or less: %s)\n",
            kRounds, idleBest, bareBest, ratio, kIdleGoalRatio,
            bareBest > 0 && ratio <= kIdleGoalRatio ? "met" : "missed");
        std::fflush(stdout);
        QApplication::quit();
    });
    return QApplication::exec();
}
