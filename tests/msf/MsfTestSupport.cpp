/*
 * Turns plain rows into host sequences and models and reads rows back from models, archives and
 * FASTA files, so that tests can compare both sides directly. FixedClock stores a moment in a
 * variable of this file and points the writer's clock at a function that returns it. Both are
 * shared by the whole process, so keep one such clock alive at a time.
 */
#include "MsfTestSupport.h"

#include "ZentSal/SeqArchive.h"
#include "msf/MSFClock.h"
#include "support/TempDir.h"

#include <fstream>
#include <ostream>

namespace MsfTest {

namespace {

std::tm fixedMoment{};

std::tm fixedLocalTime() {
    return fixedMoment;
}

} // namespace

void PrintTo(const Seq& seq, std::ostream* out) {
    *out << "{\"" << seq.name << "\", \"" << seq.residues << "\", " << ZentTest::kindName(seq.kind)
         << "}";
}

boost::shared_ptr<Vorn::Sequence> makeSequence(const Seq& seq) {
    return ZentTest::makeSequence(seq.kind, seq);
}

Vorn::AlignModel makeModel(const std::vector<Seq>& seqs) {
    Vorn::AlignModel model;
    for (const Seq& seq : seqs)
        model.addSequence(makeSequence(seq));
    return model;
}

// A model without an alignment gives an empty list, just like an alignment without rows.
std::vector<Seq> sequencesOf(const Vorn::AlignModel& model) {
    std::vector<Seq> seqs;
    if (auto alignment = model.getAlignment()) {
        for (unsigned i = 0; i < alignment->getDimension(); ++i) {
            auto sequence = alignment->getSequence(i);
            seqs.push_back({sequence->getName(), sequence->getData(), kindOf(*sequence)});
        }
    }
    return seqs;
}

std::vector<std::string> hostNames(const Vorn::AlignModel& model) {
    std::vector<std::string> names;
    for (const Seq& seq : sequencesOf(model))
        names.push_back(seq.name);
    return names;
}

std::vector<Seq> readArchive(const std::string& path) {
    Sal::ISeqArchive archive(path, Sal::SALSource::QUERY, "");
    std::vector<Seq> seqs;
    while (!archive.atEnd()) {
        auto sequence = Sal::createSequence(archive);
        seqs.push_back({sequence->getName(), sequence->getData(), kindOf(*sequence)});
    }
    return seqs;
}

// The whole header after ">" becomes the name, and wrapped lines are joined. A file that cannot be
// opened gives no rows.
std::vector<Seq> readFasta(const std::string& path) {
    std::ifstream in(path);
    std::vector<Seq> seqs;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '>')
            seqs.push_back({line.substr(1), "", Kind::Protein});
        else if (!seqs.empty())
            seqs.back().residues += line;
    }
    return seqs;
}

std::string dataFile(const std::string& name) {
    return ZentTest::sourceDir() + "/tests/msf/data/" + name;
}

FixedClock::FixedClock(int year, int month, int day, int hour, int minute) {
    fixedMoment = std::tm{};
    // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    fixedMoment.tm_year = year - 1900;
    fixedMoment.tm_mon = month - 1;
    fixedMoment.tm_mday = day;
    fixedMoment.tm_hour = hour;
    fixedMoment.tm_min = minute;
    Zent::Msf::msfLocalTime = fixedLocalTime;
}

// Puts back the real clock, not whatever was set before.
FixedClock::~FixedClock() {
    Zent::Msf::msfLocalTime = Zent::Msf::currentLocalTime;
}

} // namespace MsfTest
