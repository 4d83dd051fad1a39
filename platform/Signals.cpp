#include "platform/Signals.h"

#include <csignal>

namespace platform {
namespace {

volatile std::sig_atomic_t caught = 0;

void onStop(int signal) {
    caught = signal;
}

} // namespace

void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // The next one gets the default action: a run that does not stop can still be stopped.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() {
    return caught;
}

} // namespace platform
