/*
 * Turns the actions a user makes at the panel into script lines held in a buffer, with one keep
 * flag per line so that a slider move overtaken within the same frame can be dropped. Each take
 * first brings the script's clock up to the action, counting pumps while on and kFrameMs steps of
 * the user's clock while off, then writes the action's line. ended and finish close a run, and
 * take_settled hands out only the lines that no later move can still replace.
 */
#include "script/script_recorder.h"

#include <algorithm>

namespace sim {

ScriptRecorder::ScriptRecorder(std::string header, int64_t nowMs) : offSince_(nowMs) {
    push(std::move(header));
}

void ScriptRecorder::wait_until(int64_t frame) {
    // With cursor_ at 10 and frame 13 this writes "wait 3" and moves to 13; an earlier frame
    // writes nothing, and the cursor never goes back.
    if (frame > cursor_) push("wait " + std::to_string(frame - cursor_));
    cursor_ = std::max(cursor_, frame);
}

void ScriptRecorder::went_off(int64_t nowMs) {
    on_ = false;
    offSince_ = nowMs;
    offFrames_ = 0;
    ++offPeriod_;
}

int64_t ScriptRecorder::advance(bool wasOn, int64_t frame, int64_t nowMs) {
    if (wasOn) {
        if (on_) wait_until(frame);
        return frame;
    }
    // Clamped at 0, so a user clock that reads earlier than offSince_ gives frame 0 rather than a
    // negative wait.
    const int64_t offFrame = std::max<int64_t>(0, (nowMs - offSince_) / panel::kFrameMs);
    if (offFrame > offFrames_) push("wait " + std::to_string(offFrame - offFrames_));
    offFrames_ = std::max(offFrames_, offFrame);
    return offFrame;
}

void ScriptRecorder::take(std::string_view command, int64_t frame, bool wasOn, panel::Phase phase,
                          int64_t nowMs) {
    const int64_t at = advance(wasOn, frame, nowMs);
    // Moves made while on share period -1, so moves with the same frame number but in different
    // off periods never merge.
    const int64_t period = wasOn ? -1 : offPeriod_;
    if (command == "on") {
        push("on");
        on_ = true;
        pendingOff_ = false;
        // The `on` line lets one frame go by, so the next wait counts from the pump after this
        // one.
        cursor_ = frame + 1;
    } else if (command == "off" && wasOn && phase == panel::Phase::kStarting) {
        // Held back until ended writes it; an `on` taken before then clears it, so that OFF is
        // never written.
        pendingOff_ = true;
    } else if (command == "off") {
        push("off");
        if (on_) went_off(nowMs);
    } else if (command.size() > 2 && (command[0] == 'y' || command[0] == 'z') &&
               command[1] == ' ') {
        Move& last = lastMove_[command[0] == 'y' ? 0 : 1];
        // Only a line that is still in the buffer and not yet handed out can be dropped; once
        // take_settled has handed it out, it stays.
        if (last.frame == at && last.period == period && last.line < lines_.size() &&
            last.line >= taken_)
            kept_[last.line] = false;
        last = {lines_.size(), period, at};
        push(std::string(command));
    } else {
        push(std::string(command));
    }
    for (Move& move : lastMove_) {
        // A move in an earlier frame can no longer be replaced.
        if (move.frame != at || move.period != period) move.line = SIZE_MAX;
    }
}

void ScriptRecorder::ended(int64_t frame, int64_t nowMs) {
    // The OFF clicked while starting is written here, after the waits that bring the script to the
    // run's end.
    if (pendingOff_) {
        wait_until(frame);
        push("off");
        pendingOff_ = false;
    }
    if (on_) went_off(nowMs);
    for (Move& move : lastMove_) move.line = SIZE_MAX;
}

void ScriptRecorder::take_settled(std::string& out) {
    size_t end = lines_.size();
    for (const Move& move : lastMove_) {
        // Output stops at the oldest line that may still be replaced, so the lines after it wait
        // too and the order is kept.
        if (move.line != SIZE_MAX) end = std::min(end, move.line);
    }
    for (; taken_ < end; ++taken_) {
        if (kept_[taken_]) out.append(lines_[taken_]).push_back('\n');
    }
}

void ScriptRecorder::finish(int64_t frame, bool on, std::string_view closing, std::string& out) {
    if (on && on_) wait_until(frame);
    // Nothing can replace a line any more, so every remaining kept line goes out.
    for (Move& move : lastMove_) move.line = SIZE_MAX;
    take_settled(out);
    out.append(closing);
}

}  // namespace sim
