// The visit, the document loop, the DATA or CHARACTERS block and the alignment built at the
// end of NexusReader.

#include "nexus/NexusReader.h"

#include <algorithm>

#include "frame/HostObjects.h"
#include "io/PrefixCounter.h"
#include "io/Report.h"
#include "nexus/Scanner.h"

namespace Zent {

using namespace Nexus;

namespace {

// Whether entry begins with name, compared as C strings over the name's length: a NUL on
// either side ends the comparison, and a shorter entry is never read past its end.
bool beginsWithName(const std::string& entry, const std::string& name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        char a = i < entry.size() ? entry[i] : '\0';
        if (a != name[i])
            return false;
        if (a == '\0')
            return true;
    }
    return true;
}

// TITLE and LINK name a block and tie it to others; their text may hold any keyword.
bool isTitleOrLink(std::string_view line) {
    std::string_view rest = trim(line);
    std::string_view word = rest.substr(0, rest.find_first_of(" \t\n\v\f\r;"));
    return word == "TITLE" || word == "LINK";
}

} // namespace

struct NexusReader::DataBlockCommands {
    bool dimensions = false;
    bool format = false;
    bool matrix = false;
};

NexusReader::NexusReader(const char* path, cmn::OpContext* context)
    : path(path), context(context) {}

void NexusReader::reportFailure(const std::string& message) {
    reportTo(context, message);
    failed = true;
}

void NexusReader::visit(Vorn::AlignModel& model) {
    failed = false;
    InputFile in;
    if (!in.open(path)) {
        reportFailure("Failed to open URL: " + std::string(path));
        return;
    }
    if (!checkNexusHeader(in)) {
        reportFailure("Incorrect file header for URL: " + std::string(path));
        return;
    }
    LineReader lines(in, Nexus::lineEnds);
    if (!readDocument(lines, model))
        reportFailure("Failed to read data for URL: " + std::string(path));
}

bool NexusReader::readDocument(LineReader& in, Vorn::AlignModel& model) {
    std::string line;
    while (readLine(in, line)) {
        toUpper(line);
        if (contains(line, "BEGIN") && !readBlock(in, line))
            return false;
    }
    if (nameIndex.empty() || ntax == 0 || nchar == 0) {
        reportFailure("Failed to find DATA block in file");
        return false;
    }
    model.setAlignment(buildAlignment());
    return true;
}

// Hands the block opened on beginLine to its reader; blocks of other kinds are skipped.
bool NexusReader::readBlock(LineReader& in, const std::string& beginLine) {
    if (contains(beginLine, "BEGIN TAXA")) {
        if (readTaxaBlock(in))
            return true;
        reportFailure("Failed to read TAXA block");
        return false;
    }
    if (contains(beginLine, "BEGIN DATA") || contains(beginLine, "BEGIN CHARACTERS")) {
        if (readDataBlock(in))
            return true;
        reportFailure("Failed to read DATA/CHARACTERS block");
        return false;
    }
    if (contains(beginLine, "BEGIN TREES"))
        return readTreesBlock(in);
    skipBlock(in);
    return true;
}

bool NexusReader::readDataBlock(LineReader& in) {
    DataBlockCommands seen;
    std::string line;
    do {
        if (!readLine(in, line)) {
            reportFailure("Unexpected EOF while reading data block");
            return false;
        }
        toUpper(line);
        if (!readDataCommand(in, line, seen))
            return false;
    } while (!isEndLine(line));
    if (!seen.dimensions)
        reportFailure("Corrupt file: Missing DIMENSIONS from data block");
    else if (!seen.format)
        reportFailure("Corrupt file: Missing FORMAT from data block");
    else if (!seen.matrix)
        reportFailure("Corrupt file: Missing MATRIX from data block");
    return seen.dimensions && seen.format && seen.matrix;
}

// One upper-cased line of a DATA block; a command is recognised by its keyword anywhere in
// the line, the first of DIMENSIONS, FORMAT and MATRIX winning.
bool NexusReader::readDataCommand(LineReader& in, std::string& line, DataBlockCommands& seen) {
    if (isTitleOrLink(line))
        return true;
    if (contains(line, "DIMENSIONS")) {
        if (!parseDimensions(line, DimensionsBlock::Data)) {
            reportFailure("Failed to parse DIMENSIONS line for data block");
            return false;
        }
        seen.dimensions = true;
    } else if (contains(line, "FORMAT")) {
        if (!parseFormat(line)) {
            reportFailure("Failed to parse FORMAT line for data block");
            return false;
        }
        seen.format = true;
    } else if (contains(line, "MATRIX")) {
        if (!startMatrix(in))
            return false;
        seen.matrix = true;
    }
    return true;
}

bool NexusReader::startMatrix(LineReader& in) {
    if (ntax <= 0) {
        reportFailure("Failed to parse MATRIX: NTAX is <= 0");
        return false;
    }
    if (nchar <= 0) {
        reportFailure("Failed to parse MATRIX: NCHAR is <= 0");
        return false;
    }
    records.clear();
    if (readMatrix(in))
        return true;
    reportFailure("Failed to parse MATRIX");
    return false;
}

boost::shared_ptr<Vorn::Alignment> NexusReader::buildAlignment() {
    auto alignment =
        Vorn::Alignment::create(nucleic ? Vorn::NucleicAcidClass : Vorn::ProteinClass, 0);
    PrefixCounter entries(treeText.empty() ? std::vector<std::string>() : translateNames);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SequenceRecord& record = records[i];
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(nucleic, rna);
        sequence->setName(record.name.c_str());
        // The record's own length: NCHAR may have changed since its matrix was read.
        sequence->appendData(record.residueText.data(),
                             static_cast<unsigned>(record.residueText.size()));
        alignment->appendSequence(sequence, true);
        if (!treeText.empty())
            selectTreeSequences(entries, record.name, static_cast<std::int32_t>(i));
    }
    boost::shared_ptr<Vorn::PhyData> phyData = alignment->getPhyData();
    if (!treeText.empty() && !selectedIndices.empty() && phyData) {
        phyData->setTreeString(treeText);
        phyData->setSelSeqInd(selectedIndices);
    }
    return alignment;
}

// A sequence is selected once for each translation entry that begins with its name. A name
// holding a NUL compares as a C string, which only a pass over the entries gives.
void NexusReader::selectTreeSequences(const PrefixCounter& entries, const std::string& name,
                                      std::int32_t index) {
    std::size_t matches = 0;
    if (name.find('\0') == std::string::npos)
        matches = entries.countBeginningWith(name);
    else
        matches =
            std::count_if(translateNames.begin(), translateNames.end(),
                          [&](const std::string& entry) { return beginsWithName(entry, name); });
    appendSelected(selectedIndices, index, matches, translateNames.size() + records.size());
}

} // namespace Zent
