// The handler only notes the signal: whatever thread it lands on, the game's
// own thread sees the note at its next frame and leaves from there.
#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught_signal = 0;

void note_signal(int signal_number) {
    caught_signal = signal_number;
}

sigset_t quit_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signal_number);
    return set;
}

} // namespace

void hold_quit_signals() {
    const sigset_t set = quit_set();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

void catch_quit_signals() {
    struct sigaction action = {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored from the start (nohup, a background job) stays so.
        struct sigaction before = {};
        sigaction(signal_number, nullptr, &before);
        if (before.sa_handler != SIG_IGN)
            sigaction(signal_number, &action, nullptr);
    }
    const sigset_t set = quit_set();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

int quit_signal() {
    return caught_signal;
}
