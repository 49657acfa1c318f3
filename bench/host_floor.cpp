// What the host's model costs any reader that fills it: COUNT sequences of LENGTH residues
// made, named (a few characters) and filled through the host's own calls, one at a time on
// one thread as a reader makes them, from one reused row. Prints the time in seconds; reading
// and checking a file are not in it.
//
//   zent-host-floor COUNT LENGTH
#include "VornSeq/Alignment.h"
#include "VornSeq/Sequence.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long count = argc == 3 ? std::strtoul(argv[1], &end, 10) : 0;
    const unsigned long length = argc == 3 && *end == '\0' ? std::strtoul(argv[2], &end, 10) : 0;
    if (argc != 3 || *end != '\0' || count == 0 || length == 0) {
        std::fprintf(stderr, "usage: zent-host-floor COUNT LENGTH\n");
        return 2;
    }
    const std::string row(length, 'A');
    const auto start = std::chrono::steady_clock::now();
    boost::shared_ptr<Vorn::Alignment> alignment =
        Vorn::Alignment::create(Vorn::NucleicAcidClass, 0);
    for (unsigned long i = 0; i < count; ++i) {
        boost::shared_ptr<Vorn::NASequence> sequence =
            Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
        sequence->setName("t" + std::to_string(i));
        sequence->appendData(row.data(), static_cast<unsigned>(length));
        alignment->appendSequence(sequence, false);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The model is left to the process's exit, as alnconv leaves it.
    std::printf("host %.6f %u\n", seconds, alignment->getDimension());
    std::fflush(stdout);
    std::_Exit(0);
}
