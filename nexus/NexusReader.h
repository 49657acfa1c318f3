#ifndef ZENT_NEXUS_NEXUSREADER_H
#define ZENT_NEXUS_NEXUSREADER_H

#include "io/LineReader.h"
#include "io/PrefixCounter.h"

#include "VornCommon/OpContext.h"
#include "VornCommon/Visitor.h"
#include "VornModel/Model.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zent {

// One sequence of a MATRIX command as read.
struct SequenceRecord {
    std::string residueText;
    std::string name;
};

// The block a DIMENSIONS command stands in: a TAXA block needs no NCHAR.
enum class DimensionsBlock { Taxa, Data };

// Reads a NEXUS document line by line into an AlignModel: the DATA or CHARACTERS block gives
// the sequences, TAXA blocks the taxon count, TREES blocks the tree text; other blocks are
// skipped. Settings, names and tree text accumulate over the whole document. The model gets
// the new alignment only when the whole file was read.
//
// The operations are defined by area: Commands.cpp (DIMENSIONS, FORMAT), Matrix.cpp (MATRIX),
// Blocks.cpp (TAXA, TREES) and NexusReader.cpp (the document and the visit).
class NexusReader : public Common::VisitorBase, public Common::Visitor<Vorn::AlignModel> {
public:
    NexusReader(const char* path, cmn::OpContext* context);

    void visit(Vorn::AlignModel& model) override;

    bool readDocument(LineReader& in, Vorn::AlignModel& model);
    bool readDataBlock(LineReader& in);
    bool readTaxaBlock(LineReader& in);
    bool readTreesBlock(LineReader& in);

    // Both upper-case line in place.
    bool parseDimensions(std::string& line, DimensionsBlock block);
    bool parseFormat(std::string& line);

    // Reads the lines after a MATRIX line up to the terminating ';' into records.
    bool readMatrix(LineReader& in);
    // Splits a trimmed matrix line into its name (NEXUS quoting, '_' read as a blank) and the
    // rest of the line from its first byte that is not white space, which holds the
    // residues; true when neither is empty.
    bool parseMatrixLine(std::string_view line, std::string& name, std::string_view& residues);

    void reportFailure(const std::string& message);

    const char* path;
    cmn::OpContext* context;
    bool failed = false;

    bool interleaved = false;
    std::int32_t ntax = 0;
    std::int32_t nchar = 0;
    bool nucleic = false;
    bool rna = false;
    char missingChar = '?';
    char gapChar = '-';
    char matchChar = '.';
    std::map<std::string, std::int32_t> nameIndex;
    std::vector<SequenceRecord> records;
    std::string treeText;
    std::vector<std::int32_t> selectedIndices;
    std::vector<std::string> translateNames;
    // A TAXA block gave a positive NTAX: a DATA block's DIMENSIONS may then leave it out.
    bool taxaGaveNtax = false;

private:
    struct DataBlockCommands;

    bool readBlock(LineReader& in, const std::string& beginLine);
    bool readDataCommand(LineReader& in, std::string& line, DataBlockCommands& seen);
    bool startMatrix(LineReader& in);
    boost::shared_ptr<Vorn::Alignment> buildAlignment();
    void selectTreeSequences(const PrefixCounter& entries, const std::string& name,
                             std::int32_t index);
    void collectTreeLine(std::string_view line);

    void prepareResidueMap();
    // Appends the residues of source to target: white space and unknown bytes dropped, the
    // gap and missing symbols normalised, letters upper-cased. Returns how many it appended.
    std::size_t convertResidues(std::string_view source, std::string& target) const;
    bool readMatrixEntry(LineReader& in, std::string_view text, std::string& line,
                         std::string& firstName);
    SequenceRecord* recordFor(const std::string& name);
    bool assignedInThisMatrix(std::int32_t index, const std::string& name) const;
    bool readContinuation(LineReader& in, std::string& line, SequenceRecord& record,
                          std::size_t total);
    bool completeMatrix(const std::string& firstName);
    bool resolveMatches(const std::string& firstName);

    // What each byte of a residue text becomes, with droppedByte set when it is left out.
    static constexpr std::uint16_t droppedByte = 0x100;
    std::array<std::uint16_t, 256> residueMap{};
    // The name of the current matrix line, kept so that no line allocates.
    std::string lineName;
    // The record of the previous matrix line.
    std::size_t lastRecord = 0;
};

} // namespace Zent

#endif
