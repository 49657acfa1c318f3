#ifndef ZENT_TESTS_TOOLS_RUNALNCONV_H
#define ZENT_TESTS_TOOLS_RUNALNCONV_H

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Builds with the address sanitizer, whose shadow and quarantine inflate what a run takes.
#if defined(__SANITIZE_ADDRESS__)
#define ZENT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENT_ADDRESS_SANITIZER 1
#endif
#endif

namespace ZentTest {

// What one run of the built alnconv left behind.
struct Result {
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    long peakKilobytes = 0; // the largest resident set of the run's processes (shell lines only)
};

// Runs alnconv with the arguments inside workDir, with an empty standard input; standard
// output goes to outPath when one is given (its contents are then not captured).
Result runAlnconv(const std::vector<std::string>& args, const std::string& workDir,
                  const std::string& outPath = std::string());

// Checks a run's exit status, standard output and standard error, each whole.
void expectRun(const Result& run, int status, const std::string& out, const std::string& err);

// A test that runs alnconv inside a fresh directory of its own.
class AlnconvTest : public ::testing::Test {
protected:
    Result run(const std::vector<std::string>& args) const { return runAlnconv(args, dir.path()); }
    // Runs a command line of the shell inside the directory, "$ALNCONV" standing for the
    // built converter; standard input is empty unless the line gives one.
    Result shell(const std::string& line) const;
    // Writes a file into the directory; returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        return dir.write(name, bytes);
    }
    std::string contents(const std::string& name) const { return readFile(dir.file(name)); }
    bool exists(const std::string& name) const { return fileExists(dir.file(name)); }

    TempDir dir;
};

} // namespace ZentTest

#endif
