/*
 * Writes a scenario script as the window runs. open creates the file and a ScriptRecorder. action
 * and ended feed the recorder pump counts and elapsed milliseconds, and a one-second timer drains
 * what it has settled into the file. finish writes the last frame's art beside the script, drains
 * the rest with the closing lines and closes the file. After finish, every call returns at once
 * because recorder_ is gone.
 */
#include "pcmain/session_recording.h"

#include <QDateTime>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "frames/frame_art.h"

bool SessionRecording::open(const std::string& path, std::string& why) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    clock_.start();
    recorder_ = std::make_unique<sim::ScriptRecorder>(
        "# Recorded in the QV-7 simulator's window, " +
            QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(),
        0);
    flushTimer_.callOnTimeout(this, [this] { flush(); });
    flushTimer_.start(1000);
    flush();
    return true;
}

void SessionRecording::action(const char* command, int64_t pump, bool running, panel::Phase phase) {
    if (recorder_) recorder_->take(command, pump, running, phase, clock_.elapsed());
}

void SessionRecording::ended(int64_t pump) {
    if (recorder_) recorder_->ended(pump, clock_.elapsed());
}

void SessionRecording::flush() {
    if (!recorder_) return;
    pending_.clear();
    recorder_->take_settled(pending_);
    write(pending_);
}

void SessionRecording::write(const std::string& text) {
    if (!file_ || text.empty()) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

void SessionRecording::finish(int64_t pump, bool running, const uint8_t* frame) {
    if (!recorder_) return;
    flushTimer_.stop();
    // The last frame as text art beside the script: NAME.qv7 ends with `expect lcd NAME_end.txt`.
    const std::filesystem::path script(path_);
    // For logs/run.qv7 the art goes to logs/run_end.txt, and the script ends with expect lcd
    // run_end.txt.
    const std::string art = script.stem().string() + "_end.txt";
    std::string closing;
    if (std::FILE* out = std::fopen((script.parent_path() / art).string().c_str(), "w")) {
        const std::string text = frame_to_art(frame);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        // The expect line is added only when the art file could be written; otherwise closing
        // stays empty.
        closing = "# The frame the session ended on.\nexpect lcd " + art + "\n";
    }
    pending_.clear();
    recorder_->finish(pump, running, closing, pending_);
    write(pending_);
    recorder_.reset();
    std::fclose(file_);
    file_ = nullptr;
}

SessionRecording::~SessionRecording() {
    if (file_) {
        flush();
        std::fclose(file_);
    }
}
