/*
 * Turns fuzzer input into a file and stops the process when a check reports something. In
 * fuzzRead(), scratchFile() writes the bytes, checkRead() returns its findings as text, and
 * enforce() aborts unless that text is empty.
 */
#include "fuzz/support/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace ZentFuzz {

namespace {

std::string makeScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zent-fuzz-XXXXXX").string();
    // mkdtemp() replaces the six X characters in place, so pattern holds the real directory name
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("zent-fuzz: cannot create a scratch directory");
        std::abort();
    }
    return pattern;
}

const std::string& scratchDirectory() {
    static const std::string directory = makeScratchDirectory();
    // Registered after directory is built, so at exit the handler runs before that string is
    // destroyed. An abort() skips the handler and leaves the directory behind.
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(directory, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return directory;
}

} // namespace

std::string scratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchDirectory() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // The result of fclose() counts too, since buffered bytes may be written only then. An input
    // of size 0 passes and leaves an empty file.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("zent-fuzz: cannot write the input file");
        std::abort();
    }
    return path;
}

void enforce(const std::string& findings) {
    if (findings.empty())
        return;
    std::fprintf(stderr, "zent-fuzz: broken promise:\n%s", findings.c_str());
    std::abort();
}

void fuzzRead(Format format, const std::uint8_t* data, std::size_t size) {
    enforce(ZentTest::checkRead(
        format, scratchFile(std::string("input.") + ZentTest::extensionOf(format), data, size)));
}

} // namespace ZentFuzz
