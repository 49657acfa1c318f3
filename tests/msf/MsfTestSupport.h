#ifndef ZENT_TESTS_MSF_MSFTESTSUPPORT_H
#define ZENT_TESTS_MSF_MSFTESTSUPPORT_H

#include "VornModel/Model.h"

#include "support/Alignments.h"

#include <boost/shared_ptr.hpp>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace MsfTest {

using ZentTest::Kind;
using ZentTest::kindOf;

// One host sequence to build, or one sequence as read back: its name, residues and kind.
struct Seq : ZentTest::Seq {
    Kind kind = Kind::Protein;

    Seq(std::string name, std::string residues, Kind kind = Kind::Protein)
        : ZentTest::Seq{std::move(name), std::move(residues)}, kind(kind) {}

    bool operator==(const Seq& other) const {
        return ZentTest::Seq::operator==(other) && kind == other.kind;
    }
};

void PrintTo(const Seq& seq, std::ostream* out);

boost::shared_ptr<Vorn::Sequence> makeSequence(const Seq& seq);
// An alignment model holding the sequences in order.
Vorn::AlignModel makeModel(const std::vector<Seq>& seqs);
std::vector<Seq> sequencesOf(const Vorn::AlignModel& model);
std::vector<std::string> hostNames(const Vorn::AlignModel& model);

// Every record of an MSF file, read through the sequence-archive library.
std::vector<Seq> readArchive(const std::string& path);

// name and residues of each record of a FASTA file; the kind is left as Protein.
std::vector<Seq> readFasta(const std::string& path);

// Fixtures of tests/msf/data.
std::string dataFile(const std::string& name);

// Makes the MSF writer stamp one fixed local time while the object lives.
class FixedClock {
public:
    // 2024-03-05 14:07 by default.
    explicit FixedClock(int year = 2024, int month = 3, int day = 5, int hour = 14, int minute = 7);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

} // namespace MsfTest

#endif
