// The memory half of the benchmark's floor: BYTES copied once into memory the process has not
// touched before, as any reader that keeps the residues must at least do. Prints the time of
// the allocation and the copy in seconds; the source is one reused MiB, as a read window is.
//
//   zent-fresh-copy BYTES
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long long bytes = argc == 2 ? std::strtoull(argv[1], &end, 10) : 0;
    if (argc != 2 || *end != '\0' || bytes == 0) {
        std::fprintf(stderr, "usage: zent-fresh-copy BYTES\n");
        return 2;
    }
    std::vector<char> window(1 << 20, 'A');
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<char[]> copy(new char[bytes]);
    for (unsigned long long at = 0; at < bytes; at += window.size())
        std::memcpy(
            copy.get() + at, window.data(),
            static_cast<std::size_t>(std::min<unsigned long long>(window.size(), bytes - at)));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The last byte read back, so that the copy is not left out as unused.
    std::printf("copy %.6f %d\n", seconds, copy[bytes - 1]);
    return 0;
}
