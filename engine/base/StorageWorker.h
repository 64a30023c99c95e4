#pragma once
// One thread for the program's storage work (patch files, the settings file): jobs run one at a
// time in the order they were posted, so a later write of a file always lands after an earlier
// one, and the frame thread never waits on the disk. Each job counts as background work
// (BackgroundWork.h), so the host's frame model sees it done before the next frame runs.
//
// A second queue, reads(), takes the reading ahead of files (parsing what later frames will ask
// for): its jobs never wait behind a write, nor a write behind them.
//
// A process forked while jobs are queued (tests that kill a child) starts with an empty queue
// and runs its own jobs at once on the posting thread; the parent's jobs stay the parent's.
#include <functional>

namespace eng {

class StorageWorker {
public:
    static StorageWorker& get();
    // The queue for reading ahead, with a thread of its own.
    static StorageWorker& reads();
    // Queues `job` behind every job posted before it; the thread starts on the first post.
    void post(std::function<void()> job);
    // Blocks until every job posted before the call has run (pause and exit call it).
    void flush();

    struct State;   // the queue and its thread (StorageWorker.cpp)

private:
    StorageWorker();
    State* m_state;   // never destroyed: jobs may still run while the process exits
};

} // namespace eng
