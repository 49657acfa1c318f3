#include <cstdio>

int main() {
    std::puts("alnconv: not built yet");
    return 0;
}
