// A conversion ended by a signal in the middle of its save, as a user's Ctrl-C, a shutdown's
// TERM or a closed terminal's HUP ends it: the new file goes, the target stays as it was, and
// the process ends with the signal's usual status. After SIGKILL, which no process can catch,
// the new file stays until the next save to the same target removes it. Through alnconv,
// both for the plug-in's writers (PHYLIP) and for the converter's own (FASTA).
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

using ZentTest::folderContents;

// Some 50 MB of FASTA: its save takes long enough to be stopped in the middle.
std::string largeFasta() {
    std::string text;
    const std::string row(50000, 'A');
    for (int i = 0; i < 1000; ++i)
        text += ">s" + std::to_string(i) + "\n" + row + "\n";
    return text;
}

// alnconv INPUT OUTPUT as a child, at the lowest priority, so that the test sees the new file
// appear before the child gets far with it; started ignoring SIGHUP, as nohup starts it, when
// asked.
pid_t startConversion(const std::string& input, const std::string& output, bool ignoringHup) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpriority(PRIO_PROCESS, 0, 19);
        if (ignoringHup)
            std::signal(SIGHUP, SIG_IGN);
        execl(ALNCONV_PATH, "alnconv", "--force", input.c_str(), output.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

bool hasEnded(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
           info.si_pid == child;
}

// Stops the child as soon as a file whose name begins with prefix appears in the watched
// folder; the name, or empty when the child ended first.
std::string stopOnNewFile(int watch, pid_t child, const std::string& prefix) {
    alignas(inotify_event) char events[4096];
    pollfd ready{watch, POLLIN, 0};
    while (!hasEnded(child)) {
        if (poll(&ready, 1, 100) != 1)
            continue;
        const ssize_t got = read(watch, events, sizeof events);
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len && std::strncmp(event->name, prefix.c_str(), prefix.size()) == 0) {
                kill(child, SIGSTOP);
                return event->name;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    return std::string();
}

struct Interrupted {
    std::string newFile; // what the save was writing when the child was stopped
    bool stoppedInTime;  // the new file was still there while the child stood still
    int status;          // the child's wait status
};

// Converts input into output, stops the child once its new file appears, sends the signal
// and lets it go on.
Interrupted interrupt(const std::string& input, const std::string& folder,
                      const std::string& target, int signal, bool ignoringHup = false) {
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, folder.c_str(), IN_CREATE);
    const pid_t child = startConversion(input, folder + "/" + target, ignoringHup);
    Interrupted result;
    result.newFile = stopOnNewFile(watch, child, "." + target + ".");
    close(watch);
    result.stoppedInTime =
        !result.newFile.empty() && folderContents(folder).count(result.newFile) == 1;
    kill(child, signal);
    kill(child, SIGCONT);
    waitpid(child, &result.status, 0);
    return result;
}

struct Target {
    const char* name;
    const char* writer;
};

const Target targets[] = {{"old.phy", "the plug-in's PHYLIP writer"},
                          {"old.fa", "the converter's FASTA writer"}};

TEST(InterruptedSave, SignalRemovesTheNewFileAndLeavesTheTarget) {
    ZentTest::TempDir inputs;
    const std::string input = inputs.write("large.fa", largeFasta());
    for (const Target& target : targets) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(target.writer) + ", " + strsignal(signal));
            ZentTest::TempDir dir;
            dir.write(target.name, "old\n");
            const Interrupted run = interrupt(input, dir.path(), target.name, signal);
            ASSERT_TRUE(run.stoppedInTime) << "the save ended before it was stopped";
            EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal)
                << "wait status " << run.status;
            EXPECT_EQ(ZentTest::readFile(dir.file(target.name)), "old\n");
            EXPECT_EQ(folderContents(dir.path()), std::set<std::string>{target.name});
        }
    }
}

TEST(InterruptedSave, NextSaveRemovesWhatSigkillLeft) {
    ZentTest::TempDir inputs;
    const std::string input = inputs.write("large.fa", largeFasta());
    const std::string small = inputs.write("small.fa", ">a\nACGT\n>b\nACGA\n");
    for (const Target& target : targets) {
        SCOPED_TRACE(target.writer);
        ZentTest::TempDir dir;
        dir.write(target.name, "old\n");
        const Interrupted run = interrupt(input, dir.path(), target.name, SIGKILL);
        ASSERT_TRUE(run.stoppedInTime) << "the save ended before it was stopped";
        EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL);
        EXPECT_EQ(ZentTest::readFile(dir.file(target.name)), "old\n");
        EXPECT_EQ(folderContents(dir.path()), (std::set<std::string>{target.name, run.newFile}));
        const std::string again =
            std::string(ALNCONV_PATH) + " --force " + small + " " + dir.file(target.name);
        ASSERT_EQ(std::system(again.c_str()), 0);
        EXPECT_NE(ZentTest::readFile(dir.file(target.name)), "old\n");
        EXPECT_EQ(folderContents(dir.path()), std::set<std::string>{target.name});
    }
}

// A signal the converter was started ignoring (as nohup starts it) stays ignored: the save
// runs to its end.
TEST(InterruptedSave, IgnoredSignalStaysIgnored) {
    ZentTest::TempDir inputs;
    const std::string input = inputs.write("large.fa", largeFasta());
    ZentTest::TempDir dir;
    dir.write("old.fa", "old\n");
    const Interrupted run = interrupt(input, dir.path(), "old.fa", SIGHUP, true);
    ASSERT_TRUE(run.stoppedInTime) << "the save ended before it was stopped";
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    EXPECT_EQ(ZentTest::readFile(dir.file("old.fa")), ZentTest::readFile(input));
    EXPECT_EQ(folderContents(dir.path()), std::set<std::string>{"old.fa"});
}

} // namespace
