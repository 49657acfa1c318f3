// Writes the bundled example: MakeGlobinsExample examples/globins.msa

#include "GlobinsExample.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeGlobinsExample OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << ZentTest::globinsExample().file().bytes();
    // Closing before the test flushes buffered bytes, so a failed open or a failed final write
    // also ends in exit code 1.
    out.close();
    return out ? 0 : 1;
}
