#ifndef ZENT_SAL_FAKE_FAKEARCHIVE_H
#define ZENT_SAL_FAKE_FAKEARCHIVE_H

#include <string>
#include <vector>

// Control of a scripted stand-in for the sequence-archive library, for tests of the code
// that drives an archive. A program linked against it instead of ZentSal gets archives that
// hand out the scripted records and record how they were called.
namespace SalFake {

struct Record {
    enum Kind {
        Protein, // an amino-acid sequence with this name
        Nothing, // an empty pointer
        Throws   // a std::runtime_error carrying the name as its message
    };
    Kind kind;
    std::string name;
};

// The records every archive opened from now on hands out, in order. atEnd turns true once
// the last one was taken (before it throws, for a Throws record); a call past the end throws
// like the real library.
void script(std::vector<Record> records);

struct Calls {
    std::string location, source, format;
    int mode = -1;
    int opened = 0, closed = 0, created = 0;
};

// What the archives did since the last script().
const Calls& calls();

} // namespace SalFake

#endif
