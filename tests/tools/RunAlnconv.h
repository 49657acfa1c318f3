#ifndef ZENT_TESTS_TOOLS_RUNALNCONV_H
#define ZENT_TESTS_TOOLS_RUNALNCONV_H

#include <string>
#include <vector>

namespace ZentTest {

// What one run of the built alnconv left behind.
struct Result {
    int status = -1; // the exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs alnconv with the arguments inside workDir, with an empty standard input; standard
// output goes to outPath when one is given (its contents are then not captured).
Result runAlnconv(const std::vector<std::string>& args, const std::string& workDir,
                  const std::string& outPath = std::string());

} // namespace ZentTest

#endif
