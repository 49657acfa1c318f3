#include "support/ThreadCount.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace ZentTest {

namespace {

// The threads of this process now; -1 where the kernel does not tell.
int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Threads:" && status >> word)
            return std::stoi(word);
    return -1;
}

// The most threads the process ran on while work ran, a thread counting them among them.
int mostThreadsWhile(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::atomic<int> most{0};
    std::thread counter([&] {
        while (!done)
            most = std::max(most.load(), threadCount());
    });
    work();
    done = true;
    counter.join();
    return most;
}

} // namespace

bool startsThreads(const std::function<void()>& work, int tries) {
    // The caller's threads and the counter.
    const int own = threadCount() + 1;
    for (int attempt = 0; attempt < tries; ++attempt)
        if (mostThreadsWhile(work) > own)
            return true;
    return false;
}

} // namespace ZentTest
