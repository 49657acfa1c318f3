#include "tools/ScratchFile.h"

#include "tools/TextInput.h"

#include <cstdlib>
#include <unistd.h>

namespace Alnconv {

namespace {

// Where a process reaches its open files by number: /proc where it is mounted, else /dev/fd.
std::string descriptorPath(int fd) {
    static const bool procMounted = access("/proc/self/fd", X_OK) == 0;
    return (procMounted ? "/proc/self/fd/" : "/dev/fd/") + std::to_string(fd);
}

} // namespace

ScratchFile::ScratchFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/alnconv-XXXXXX";
    int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    unlink(name.c_str());
    descriptor = fd;
    filePath = descriptorPath(fd);
}

ScratchFile::~ScratchFile() {
    if (made())
        close(descriptor);
}

bool copyFileTo(const std::string& path, std::FILE* out) {
    FileHandle in(std::fopen(path.c_str(), "rb"));
    if (!in)
        return false;
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, in.get())) > 0)
        if (std::fwrite(block, 1, got, out) != got)
            return false;
    return !std::ferror(in.get()) && std::fflush(out) == 0;
}

} // namespace Alnconv
