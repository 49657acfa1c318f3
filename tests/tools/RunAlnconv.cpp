/*
 * Runs the alnconv program at ALNCONV_PATH in a child process and hands back its exit status and
 * what it printed as a Result. runAlnconv starts the program directly with a list of arguments,
 * while shell gives a command line to /bin/sh and also records peak memory. Both take standard
 * input from /dev/null, send the output to files and read those once the child has been waited
 * for. expectRun compares a Result with the expected values.
 */
#include "RunAlnconv.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ZentTest {

namespace {

// In the child: only async-signal-safe calls until exec.
[[noreturn]] void execAlnconv(char* const* argv, const char* workDir, const char* outPath,
                              const char* errPath) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The output files are opened before chdir, so a relative path counts from the parent's
    // directory. Status 127 marks a child that could not start the program, as in a shell.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(workDir) != 0)
        _exit(127);
    execv(ALNCONV_PATH, argv);
    _exit(127);
}

} // namespace

Result runAlnconv(const std::vector<std::string>& args, const std::string& workDir,
                  const std::string& outPath) {
    TempDir capture;
    const std::string out = outPath.empty() ? capture.file("stdout") : outPath;
    const std::string err = capture.file("stderr");
    std::vector<std::string> words{"alnconv"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // argv points into words, which must stay unchanged until the child has its copy; the list is
    // built before fork because the child may not allocate.
    argv.push_back(nullptr);

    Result run;
    pid_t child = fork();
    if (child == 0)
        execAlnconv(argv.data(), workDir.c_str(), out.c_str(), err.c_str());
    int wait = 0;
    // A failed fork or a death by signal leaves status at the default of Result.
    if (child > 0 && waitpid(child, &wait, 0) == child && WIFEXITED(wait))
        run.status = WEXITSTATUS(wait);
    if (outPath.empty())
        run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

void expectRun(const Result& run, int status, const std::string& out, const std::string& err) {
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, err);
}

Result AlnconvTest::shell(const std::string& line) const {
    TempDir capture;
    // The parentheses make the redirections cover the whole line, pipes and lists included.
    const std::string command = "cd '" + dir.path() + "' && ALNCONV='" ALNCONV_PATH "' && (" +
                                line + ") >'" + capture.file("out") + "' 2>'" +
                                capture.file("err") + "' </dev/null";
    Result result;
    int wait = 0;
    rusage usage{};
    pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The shell's usage covers the processes it waited for: its peak is theirs.
    if (child > 0 && wait4(child, &wait, 0, &usage) == child && WIFEXITED(wait))
        result.status = WEXITSTATUS(wait);
    result.peakKilobytes = usage.ru_maxrss;
    result.out = readFile(capture.file("out"));
    result.err = readFile(capture.file("err"));
    return result;
}

} // namespace ZentTest
