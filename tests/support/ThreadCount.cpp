#include "support/ThreadCount.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace ZentTest {

int threadCount() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "Threads:" && status >> word)
            return std::stoi(word);
    return -1;
}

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

} // namespace ZentTest
