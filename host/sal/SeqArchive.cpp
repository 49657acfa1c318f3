/*
 * Opens an MSF file as an archive and hands its records out one by one as host sequences. The
 * constructor reads and checks the whole file and settles a single residue type for all its
 * records. Each successful createSequence call then takes the next record, updates endReached and
 * drops that record's residues, so reading goes forward only. Callers watch endReached, because a
 * call past the last record throws.
 */
#include "ZentSal/SeqArchive.h"

#include "MsfFile.h"

#include <algorithm>
#include <cctype>

namespace Sal {

const char* const SALSource::QUERY = "query";

// The record at index next is handed out by the following createSequence call; those already
// delivered have been emptied.
struct SeqArchive::Records {
    std::string location;
    MsfContent content;
    bool nucleic = false;
    std::size_t next = 0;
};

namespace {

// Both ends are passed to std::equal, so the lengths must match too: "msf" equals "MSF", but "MS"
// does not.
bool equalsNoCase(const std::string& a, const char* b) {
    return std::equal(a.begin(), a.end(), b, b + std::char_traits<char>::length(b),
                      [](char x, char y) {
                          return std::toupper(static_cast<unsigned char>(x)) ==
                                 std::toupper(static_cast<unsigned char>(y));
                      });
}

std::string baseName(const std::string& location) {
    std::size_t slash = location.find_last_of('/');
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

// Without a "Type:" letter the residues decide: nucleic when nine in ten of the letters are
// bases (A, C, G, T, U or N, in either case).
bool looksNucleic(const MsfContent& content) {
    std::size_t letters = 0, bases = 0;
    for (const MsfRecord& record : content.records) {
        for (char c : record.residues.view()) {
            int upper = std::toupper(static_cast<unsigned char>(c));
            if (upper < 'A' || upper > 'Z')
                continue;
            // Gaps never get here, so a heavily gapped record does not dilute the share of bases.
            ++letters;
            bases += upper == 'A' || upper == 'C' || upper == 'G' || upper == 'T' || upper == 'U' ||
                     upper == 'N';
        }
    }
    // Whole-number arithmetic keeps the limit exact: 9 bases in 10 letters give 90 >= 90, nucleic;
    // 8 in 9 give 80 >= 81, protein. Without any letters the answer is protein.
    return letters > 0 && bases * 10 >= letters * 9;
}

bool isNucleic(const MsfContent& content) {
    if (content.type == StatedType::None)
        return looksNucleic(content);
    return content.type == StatedType::Nucleic;
}

// One T anywhere makes the sequence DNA, even beside U, and so does having neither letter.
bool isRna(std::string_view residues) {
    return residues.find_first_of("Tt") == std::string_view::npos &&
           residues.find_first_of("Uu") != std::string_view::npos;
}

boost::shared_ptr<Vorn::Sequence> makeSequence(bool nucleic, std::string_view residues) {
    if (!nucleic)
        return Vorn::AASequence::create();
    boost::shared_ptr<Vorn::NASequence> sequence =
        Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
    sequence->setRNA(isRna(residues), true);
    return sequence;
}

// The host takes residues in counts that fit an unsigned.
void appendResidues(Vorn::Sequence& sequence, std::string_view residues) {
    constexpr std::size_t chunk = 1u << 30;
    // With 2^30 + 5 residues the host gets one piece of 2^30 and one of 5; empty residues make no
    // call.
    for (std::size_t at = 0; at < residues.size(); at += chunk) {
        std::size_t count = std::min(chunk, residues.size() - at);
        sequence.appendData(residues.data() + at, static_cast<unsigned>(count));
    }
}

} // namespace

SeqArchive::SeqArchive(const std::string& location, const std::string& source,
                       SALSource::OpenMode mode, const std::string& format) {
    if (source != SALSource::QUERY)
        throw ArchiveError("Unknown archive source \"" + source + "\" for " + location);
    if (mode != SALSource::READ)
        throw ArchiveError("Archives open for reading only: " + location);
    if (!format.empty() && !equalsNoCase(format, "MSF"))
        throw ArchiveError("Unsupported archive format \"" + format + "\" for " + location);
    records.reset(new Records);
    records->location = location;
    records->content = readMsf(location);
    records->nucleic = isNucleic(records->content);
    name = baseName(location);
    endReached = records->content.records.empty();
}

SeqArchive::~SeqArchive() = default;

boost::shared_ptr<Vorn::Sequence> createSequence(ISeqArchive& archive) {
    SeqArchive& base = archive;
    SeqArchive::Records& records = *base.records;
    std::vector<MsfRecord>& list = records.content.records;
    if (records.next >= list.size())
        throw ArchiveError(records.location + ": no sequence left in the archive");
    // The position moves on before the sequence is built, so if building throws, a later call
    // continues with the following record.
    MsfRecord& record = list[records.next++];
    base.endReached = records.next == list.size();
    // This view points into the record's buffer and must not be used once the record is replaced
    // below.
    std::string_view residues = record.residues.view();
    boost::shared_ptr<Vorn::Sequence> sequence = makeSequence(records.nucleic, residues);
    sequence->setName(record.name);
    appendResidues(*sequence, residues);
    // The host holds its own copy now.
    record = MsfRecord();
    return sequence;
}

} // namespace Sal
