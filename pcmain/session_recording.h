// --record FILE.qv7: what the user does in the window, written as a scenario script as they go.
//
// The window's handlers report each action they handle (as a script line) with the pump it was
// handled in; the recorder turns the pumps between two actions into waits, and the user's time
// while the instrument is off into waits of 20 ms frames (see ScriptRecorder). The file is
// written every second and when the recording ends, so that a crash or a kill loses at most the
// last second; the end (the window closed, SIGTERM or SIGINT, which close it) adds an
// `expect lcd` of the frame the window showed, its text art in a file beside the script.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "panel/panel.h"
#include "script/script_recorder.h"

class SessionRecording : public QObject {
public:
    // Opens `path` for writing. False, with the reason in `why`, when it cannot.
    bool open(const std::string& path, std::string& why);

    // An action handled in pump `pump`, the instrument running or not and in `phase` before it.
    void action(const char* command, int64_t pump, bool running, panel::Phase phase);
    // The run ended after pump `pump`.
    void ended(int64_t pump);
    // Ends the recording on `frame`, the frame the window shows, at pump `pump`. Once.
    void finish(int64_t pump, bool running, const uint8_t* frame);

    ~SessionRecording() override;

private:
    void flush();
    void write(const std::string& text);

    std::string path_;
    std::FILE* file_ = nullptr;
    QElapsedTimer clock_;
    QTimer flushTimer_;
    std::unique_ptr<sim::ScriptRecorder> recorder_;
    std::string pending_;
};
