#include "sim/sim_live.h"

#include <sys/mman.h>
#include <ucontext.h>

#include <cstring>
#include <new>

#include "firmware/firmware.h"
#include "script/script_player.h"
#include "sim/sim_host.h"
#include "sim/sim_player_host.h"

// AddressSanitizer keeps a record of the stack it runs on: every switch between an instrument's
// stack and its caller's is announced to it, or it would take the other stack's frames for
// overflows (and miss real ones).
#if defined(__SANITIZE_ADDRESS__)
#define QV7_ANNOUNCE_STACKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV7_ANNOUNCE_STACKS 1
#endif
#endif
#ifdef QV7_ANNOUNCE_STACKS
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {

namespace {

#ifdef QV7_ANNOUNCE_STACKS
void leaving_for(void** fakeStack, const void* bottom, size_t size) {
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
}
void arrived(void* fakeStack, const void** fromBottom, size_t* fromSize) {
    __sanitizer_finish_switch_fiber(fakeStack, fromBottom, fromSize);
}
#else
void leaving_for(void**, const void*, size_t) {}
void arrived(void*, const void**, size_t*) {}
#endif

// The player, run_instrument, a screen and the drawing need a few kilobytes; the rest is room
// for sanitizers. Pages are only backed once touched.
constexpr size_t kStackBytes = 1 << 20;
constexpr size_t kGuardBytes = 1 << 16;  // below the stack, unmapped: an overflow faults

LiveInstrument* active = nullptr;

}  // namespace

std::recursive_mutex& live_lock() {
    static std::recursive_mutex lock;
    return lock;
}

void live_release_globals() {
    if (active == nullptr) return;
    active->save();
    active = nullptr;
}

// What one instrument keeps while another has the globals, and the two stacks' contexts.
struct LiveInstrument::Context {
    ucontext_t caller;
    ucontext_t self;
    const void* callerBottom = nullptr;  // the caller's stack, as the sanitizer reports it
    size_t callerSize = 0;
    InstrumentState state;
    RunLoopFlags flags;
    sim::Host host;
};

// The player's host: the simulated hardware, with commands handed in by the program.
class LiveInstrument::Host : public SimPlayerHost {
public:
    explicit Host(LiveInstrument& owner) : owner_(owner) {}

    const Command* next_command() override {
        while (!owner_.commandReady_ && !owner_.closing_) owner_.yield();
        if (owner_.closing_) return nullptr;
        owner_.commandReady_ = false;
        return &owner_.command_;
    }

    void frame_passed(int64_t, Power) override { owner_.frame_gone(); }

private:
    LiveInstrument& owner_;
};

LiveInstrument::LiveInstrument(int history)
    : context_(std::make_unique<Context>()),
      host_(std::make_unique<Host>(*this)),
      historyFrames_(history > 0 ? history : 1) {
    // A fresh instrument: the state record all zero and no run, as at program start.
    std::memset(&context_->state, 0, sizeof context_->state);
    context_->flags = {false, false};
    script_.path = "instrument";
    script_.sources.push_back({"instrument", "", -1, 0});
    script_.traces.resize(1);

    void* mapping = mmap(nullptr, kStackBytes + kGuardBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    mprotect(mapping, kGuardBytes, PROT_NONE);
    stack_ = mapping;

    getcontext(&context_->self);
    context_->self.uc_stack.ss_sp = static_cast<char*>(mapping) + kGuardBytes;
    context_->self.uc_stack.ss_size = kStackBytes;
    context_->self.uc_link = &context_->caller;
    const auto address = reinterpret_cast<uintptr_t>(this);
    makecontext(&context_->self, reinterpret_cast<void (*)()>(&LiveInstrument::entry), 2,
                static_cast<unsigned>(address & 0xFFFFFFFFu),
                static_cast<unsigned>(static_cast<uint64_t>(address) >> 32));
    // Runs until the player asks for its first command, with the instrument off.
    resume();
}

LiveInstrument::~LiveInstrument() {
    close();
}

void LiveInstrument::entry(unsigned low, unsigned high) {
    const uintptr_t address = (static_cast<uint64_t>(high) << 32) | low;
    reinterpret_cast<LiveInstrument*>(address)->body();
}

// The coroutine: plays commands as they come until close() ends the script.
void LiveInstrument::body() {
    arrived(nullptr, &context_->callerBottom, &context_->callerSize);
    {
        ScriptPlayer player(script_, *host_);
        sim::host.onPump = [&] { player.pump(); };
        player.play();
        sim::host.onPump = nullptr;
    }
    finished_ = true;
    // Back to the caller for good: this stack is never entered again (close() unmaps it). The
    // sanitizer is told so right before the switch, with nothing of this stack used after.
    ucontext_t* const caller = &context_->caller;
    const void* const bottom = context_->callerBottom;
    const size_t size = context_->callerSize;
    leaving_for(nullptr, bottom, size);
    setcontext(caller);
}

// From the coroutine back to whoever resumed it, until it is resumed again.
void LiveInstrument::yield() {
    void* fakeStack = nullptr;
    leaving_for(&fakeStack, context_->callerBottom, context_->callerSize);
    swapcontext(&context_->self, &context_->caller);
    arrived(fakeStack, &context_->callerBottom, &context_->callerSize);
}

// Runs the coroutine until it asks for a command again (or ends), with this instrument's values
// in the globals.
void LiveInstrument::resume() {
    activate();
    void* fakeStack = nullptr;
    leaving_for(&fakeStack, static_cast<char*>(stack_) + kGuardBytes, kStackBytes);
    swapcontext(&context_->caller, &context_->self);
    arrived(fakeStack, nullptr, nullptr);
}

void LiveInstrument::play(const Command& command) {
    if (closed()) return;
    command_ = command;
    commandReady_ = true;
    resume();
}

void LiveInstrument::play_trace(Trace trace) {
    if (closed()) return;
    script_.traces[0] = std::move(trace);
    Command c{};
    c.op = Op::kTrace;
    sim::TracePart part;
    part.trace = 0;
    c.args = part;
    play(c);
}

void LiveInstrument::close() {
    if (closed()) return;
    closing_ = true;
    while (!finished_) resume();
    if (active == this) active = nullptr;
    munmap(stack_, kStackBytes + kGuardBytes);
    stack_ = nullptr;
    context_->host = sim::Host{};
    script_ = Script{};
    std::vector<uint8_t>().swap(history_);
}

void LiveInstrument::save() {
    context_->state = state;
    context_->flags = run_loop_flags();
    context_->host = std::move(sim::host);
}

void LiveInstrument::load() {
    state = context_->state;
    set_run_loop_flags(context_->flags);
    sim::host = std::move(context_->host);
}

void LiveInstrument::activate() {
    if (active == this) return;
    if (active != nullptr) active->save();
    load();
    active = this;
}

Power LiveInstrument::power() {
    activate();
    return sim::host.panel.phase();
}

bool LiveInstrument::led() {
    activate();
    return sim::host.panel.led_lit();
}

const uint8_t* LiveInstrument::frame() {
    activate();
    return sim::host.panel.frame();
}

void LiveInstrument::frame_gone() {
    ++frames_;
    if (history_.empty()) history_.resize(static_cast<size_t>(historyFrames_) * LCD_FRAME_BYTES);
    std::memcpy(&history_[static_cast<size_t>(historyNext_) * LCD_FRAME_BYTES],
                sim::host.panel.frame(), LCD_FRAME_BYTES);
    historyNext_ = (historyNext_ + 1) % historyFrames_;
    if (historyCount_ < historyFrames_) ++historyCount_;
}

std::vector<const uint8_t*> LiveInstrument::recent_frames(int count) const {
    std::vector<const uint8_t*> frames;
    if (count > historyCount_) count = historyCount_;
    if (count <= 0) return frames;
    int index = (historyNext_ - count + historyFrames_) % historyFrames_;
    for (int i = 0; i < count; ++i) {
        frames.push_back(&history_[static_cast<size_t>(index) * LCD_FRAME_BYTES]);
        index = (index + 1) % historyFrames_;
    }
    return frames;
}

}  // namespace sim
