// Signals: Ctrl-C (SIGINT) and SIGTERM end a run as shells and CI expect. The hosts see the
// signal between frames, stop, write what they owe (the recording, the outputs), and the
// program ends with 128 + the signal: 130 and 143. A second signal ends it at once.
#pragma once

namespace platform {

// Before SDL starts: SDL leaves a handler that is already set alone.
void catchStopSignals();
// The signal that asked the run to stop, or 0.
int stopSignal();

} // namespace platform
