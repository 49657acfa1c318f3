#ifndef ZENT_TESTS_SUPPORT_FIFO_H
#define ZENT_TESTS_SUPPORT_FIFO_H

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace ZentTest {

// Runs read(path) on a named pipe made at path while a thread writes bytes into it: input
// without a size, as a reader gets it from a shell pipe. SIGPIPE is ignored, so that a reader
// that stops early does not end the test with the writer.
template <class Read>
auto readThroughFifo(const std::string& path, const std::string& bytes, Read read) {
    using Result = decltype(read(path));
    std::signal(SIGPIPE, SIG_IGN);
    if (mkfifo(path.c_str(), 0600) != 0) {
        ADD_FAILURE() << "mkfifo failed for " << path;
        return Result{};
    }
    std::thread writer([&] { std::ofstream(path, std::ios::binary) << bytes; });
    Result result = read(path);
    writer.join();
    return result;
}

} // namespace ZentTest

#endif
