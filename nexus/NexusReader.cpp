// The visit, the document loop and the alignment built at the end.

#include "nexus/NexusReader.h"

#include "common/HostObjects.h"
#include "nexus/Scanner.h"

namespace Zent {
namespace Nexus {

namespace {

// Nucleotides read as RNA when they hold a U and no T.
bool residuesAreRna(const std::vector<SequenceRecord>& records) {
    bool uracil = false;
    for (const SequenceRecord& record : records) {
        if (record.residueText.view().find('T') != std::string_view::npos)
            return false;
        uracil = uracil || record.residueText.view().find('U') != std::string_view::npos;
    }
    return uracil;
}

} // namespace

NexusReader::NexusReader(const char* path, cmn::OpContext* context)
    : FileVisitor(path, context), failures(context), taxaBlock(failures, counts),
      dataBlock(failures, counts), treesBlock(failures), setsBlock(setsFailures) {}

void NexusReader::visit(Vorn::AlignModel& model) {
    failed = false;
    failures.clear();
    setsBlock.clear();
    readFile(model);
    failed = failed || failures.failed();
}

void NexusReader::readFile(Vorn::AlignModel& model) {
    InputFile in;
    if (!openFile(in))
        return;
    // The header's line is the document's first: the line numbers count from the file's start.
    Lines lines(in, &failures);
    if (!checkNexusHeader(lines)) {
        failures.report("Incorrect file header for URL: " + std::string(path));
        return;
    }
    if (readDocument(lines, model))
        return;
    if (in.overLimit()) {
        failures.openChain();
        reportPastLimit(in);
    }
    reportFileFailure("Failed to read data for URL: ");
}

bool NexusReader::readDocument(Lines& in, Vorn::AlignModel& model) {
    std::string line;
    while (readLine(in, line)) {
        // Text outside the blocks is never binary: a NUL there means the input is no NEXUS
        // document, however long it goes on.
        if (contains(line, std::string_view("\0", 1))) {
            failures.report("Binary data outside blocks on line " +
                            std::to_string(in.lineNumber()));
            return false;
        }
        toUpper(line);
        if (contains(line, "BEGIN") && !readBlock(in, line))
            return false;
    }
    if (in.cutShort() || in.pastLimit())
        return false;
    if (dataBlock.matrix().nameCount() == 0 || counts.ntax == 0 || counts.nchar == 0) {
        failures.report("Failed to find DATA block in file");
        return false;
    }
    model.setAlignment(buildAlignment());
    if (setsRecord)
        *setsRecord = setsBlock.resolve(static_cast<std::uint32_t>(counts.nchar));
    return true;
}

// Hands the block opened on beginLine to the reader of its name; blocks of other names are
// skipped.
bool NexusReader::readBlock(Lines& in, const std::string& beginLine) {
    const std::string name = blockName(beginLine);
    if (name == "TAXA") {
        if (taxaBlock.read(in))
            return true;
        failures.report("Failed to read TAXA block");
        return false;
    }
    if (name == "DATA" || name == "CHARACTERS") {
        if (dataBlock.read(in))
            return true;
        failures.report("Failed to read DATA/CHARACTERS block");
        return false;
    }
    if (name == "TREES")
        return treesBlock.read(in);
    if (setsRecord && setsBlock.reads(name))
        setsBlock.readSets(in);
    else
        skipBlock(in);
    return true;
}

// Each record's residues go to its host sequence and are freed at once, so that the
// residues are held twice only one sequence at a time.
boost::shared_ptr<Vorn::Alignment> NexusReader::buildAlignment() {
    const FormatSettings& format = dataBlock.format();
    MatrixReader& matrix = dataBlock.matrix();
    const std::vector<SequenceRecord>& records = matrix.sequences();
    std::vector<std::int32_t> selected = treesBlock.selectedIndices(records);
    auto alignment =
        Vorn::Alignment::create(format.nucleic ? Vorn::NucleicAcidClass : Vorn::ProteinClass, 0);
    const bool rna = format.rna || (format.rnaByResidues && residuesAreRna(records));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SequenceRecord& record = records[i];
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(format.nucleic, rna);
        sequence->setName(record.name.c_str());
        // The record's own length: NCHAR may have changed since its matrix was read.
        sequence->appendData(record.residueText.data(),
                             static_cast<unsigned>(record.residueText.size()));
        matrix.releaseResidues(i);
        alignment->appendSequence(sequence, true);
    }
    boost::shared_ptr<Vorn::PhyData> phyData = alignment->getPhyData();
    if (!treesBlock.treeText().empty() && !selected.empty() && phyData) {
        phyData->setTreeString(treesBlock.treeText());
        phyData->setSelSeqInd(selected);
    }
    return alignment;
}

} // namespace Nexus
} // namespace Zent
