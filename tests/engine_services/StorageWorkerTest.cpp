// The storage worker: one thread, jobs in the order posted, a flush that waits for them, the
// host's background-work count, and a forked child that starts with a worker of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/BackgroundWork.h"
#include "engine/base/StorageWorker.h"

using namespace eng;

TEST(StorageWorker, RunsJobsInOrderOffTheCallingThreadAndFlushWaitsForThem) {
    StorageWorker& worker = StorageWorker::get();
    std::mutex m;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::atomic<bool> release{false};
    // The first job holds the worker: the caller goes on, and the background work is counted.
    worker.post([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (int i = 0; i < 50; ++i)
        worker.post([&, i] {
            std::lock_guard<std::mutex> lock(m);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    EXPECT_FALSE(waitForBackgroundWork(20));
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_TRUE(order.empty());
    }
    release = true;
    worker.flush();
    EXPECT_TRUE(waitForBackgroundWork(0));
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    for (const std::thread::id& id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(StorageWorker, AForkedChildRunsItsOwnJobsAndNotTheParents) {
    StorageWorker& worker = StorageWorker::get();
    std::atomic<bool> release{false};
    std::atomic<int> parentRan{0};
    worker.post([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++parentRan;
    });
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The parent's job is not the child's to run, and it does not hold the child's count.
        int ran = 0;
        worker.post([&] { ++ran; });
        worker.flush();
        ::_exit(ran == 1 && parentRan.load() == 0 && waitForBackgroundWork(1000) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    release = true;
    worker.flush();
    EXPECT_EQ(parentRan.load(), 1);
}
