// PHYLIP's interleaved data read at once against the line reading of the same bytes: a
// document's header gives the shape (kept small), the data after its line are read both ways,
// and whatever the reading at once takes must come out of the line reading alike.
#include "fuzz/support/FuzzTarget.h"

#include "phylip/DataPieces.h"
#include "phylip/DataReadings.h"
#include "phylip/HeaderScan.h"
#include "phylip/InterleavedAtOnce.h"

#include "common/SourceBody.h"

#include <string>
#include <string_view>

namespace {

using namespace Zent;
using namespace Zent::Phylip;

// These bounds cap a table at 64 * 4096 = 262144 residues, and findings() fills two such tables
// for an input.
constexpr std::int64_t mostSequences = 64;
constexpr std::int64_t mostResidues = 4096;

std::string rowsOf(const SequenceTable& table) {
    std::string rows;
    for (std::int32_t i = 0; i < table.count(); ++i)
        rows += table.name(i) + "|" +
                std::string(table.residues(i), static_cast<std::size_t>(table.length())) + "\n";
    return rows;
}

// Returns an empty string when there is nothing to report. The check runs one way: input that the
// reading at once declines is no finding, whatever the line reading would make of it.
std::string findings(std::string_view bytes, std::int32_t count, std::int32_t length) {
    InputFile in;
    in.openBytes(bytes);
    SequenceTable atOnce(count, length, SequenceTable::Holds::all);
    SequenceType type;
    if (!readInterleavedAtOnce(in, 0, atOnce, type, Zent::converterThreads))
        return "";
    // A table of its own, so no row left by the first reading can hide a difference.
    SequenceTable lineByLine(count, length, SequenceTable::Holds::all);
    DataPieces pieces(in);
    if (readInterleaved(pieces, lineByLine) != DataStatus::ok)
        return "read at once, refused line by line\n";
    const std::string fast = rowsOf(atOnce), slow = rowsOf(lineByLine);
    if (fast != slow)
        return "at once:\n" + fast + "line by line:\n" + slow;
    // The expected type is built from the line reading's rows, independently of the one the
    // reading at once gave.
    SequenceType expected;
    for (std::int32_t i = 0; i < count; ++i)
        expected.add(lineByLine.residues(i), static_cast<std::size_t>(length));
    // The uracil flags count only when neither reading found amino acids; for two amino acid
    // results they may differ.
    const bool sameType =
        type.aminoAcid == expected.aminoAcid && (type.aminoAcid || type.uracil == expected.uracil);
    return sameType ? "" : "the type of the residues differs\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t headerEnd = bytes.find_first_of("\r\n");
    HeaderNumbers numbers;
    // The numbers are looked at only after the scan succeeds, and the upper bounds keep the casts
    // to 32 bits below from losing anything.
    if (headerEnd == std::string_view::npos || !scanHeader(bytes.substr(0, headerEnd), numbers) ||
        !numbers.countValid() || !numbers.lengthValid() || numbers.count > mostSequences ||
        numbers.length > mostResidues)
        return 0;
    // Just one line end byte is skipped: after "2 4\r\n" the data starts with the "\n", and both
    // readings get it.
    ZentFuzz::enforce(findings(bytes.substr(headerEnd + 1),
                               static_cast<std::int32_t>(numbers.count),
                               static_cast<std::int32_t>(numbers.length)));
    return 0;
}
