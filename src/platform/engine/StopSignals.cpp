#include "platform/engine/StopSignals.h"

#include <csignal>
#include <cstdlib>
#include <signal.h>

namespace {
constexpr int kSignals[] = {SIGINT, SIGTERM};
constexpr int kCount = 2;

volatile std::sig_atomic_t received = 0;
int living = 0;
// Which of kSignals the first one living has taken over.
bool taken[kCount] = {};

extern "C" void Note(int signal) {
    received = signal;
}
} // namespace

// Blocking calls go on after the signal (SA_RESTART): a write of the store or the trace
// is never cut short by it.
StopSignals::StopSignals() {
    if (living++ > 0) {
        return;
    }
    received = 0;
    for (int i = 0; i < kCount; ++i) {
        struct sigaction current = {};
        sigaction(kSignals[i], nullptr, &current);
        taken[i] = current.sa_handler == SIG_DFL;
        if (taken[i]) {
            struct sigaction note = {};
            note.sa_handler = Note;
            sigemptyset(&note.sa_mask);
            note.sa_flags = SA_RESETHAND | SA_RESTART;
            sigaction(kSignals[i], &note, nullptr);
        }
    }
}

StopSignals::~StopSignals() {
    if (--living > 0) {
        return;
    }
    for (int i = 0; i < kCount; ++i) {
        if (taken[i]) {
            std::signal(kSignals[i], SIG_DFL);
            taken[i] = false;
        }
    }
}

void StopSignals::ThrowIfReceived() {
    if (living > 0 && received != 0) {
        throw Interrupted{received};
    }
}

void StopSignals::EndIfReceived() {
    const int signal = received;
    if (signal == 0) {
        return;
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}
