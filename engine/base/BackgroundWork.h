#pragma once
// A count of work the game runs off the frame thread on behalf of a frame (storing a downloaded
// file). The host's network model waits for it as for a transfer: what a frame started is done
// before the next frame runs, however long it took in wall time.
namespace eng {

// Called on the frame thread before the work is handed to its thread.
void beginBackgroundWork();
// Called by the worker when it is done (any thread).
void endBackgroundWork();
// Waits until no work is running; false when the time ran out first.
bool waitForBackgroundWork(int timeoutMs);

} // namespace eng
