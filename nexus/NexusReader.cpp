// The visit, the document loop and the alignment built at the end.

#include "nexus/NexusReader.h"

#include "common/HostObjects.h"
#include "nexus/Scanner.h"

namespace Zent {
namespace Nexus {

NexusReader::NexusReader(const char* path, cmn::OpContext* context)
    : FileVisitor(path, context), failures(context), taxaBlock(failures, counts),
      dataBlock(failures, counts), treesBlock(failures) {}

void NexusReader::visit(Vorn::AlignModel& model) {
    failed = false;
    failures.clear();
    readFile(model);
    failed = failed || failures.failed();
}

void NexusReader::readFile(Vorn::AlignModel& model) {
    InputFile in;
    if (!openFile(in))
        return;
    if (!checkNexusHeader(in)) {
        reportFileFailure("Incorrect file header for URL: ");
        return;
    }
    LineReader lines(in, lineEnds);
    if (!readDocument(lines, model))
        reportFileFailure("Failed to read data for URL: ");
}

bool NexusReader::readDocument(LineReader& in, Vorn::AlignModel& model) {
    std::string line;
    while (readLine(in, line)) {
        toUpper(line);
        if (contains(line, "BEGIN") && !readBlock(in, line))
            return false;
    }
    if (dataBlock.matrix().nameCount() == 0 || counts.ntax == 0 || counts.nchar == 0) {
        failures.report("Failed to find DATA block in file");
        return false;
    }
    model.setAlignment(buildAlignment());
    return true;
}

// Hands the block opened on beginLine to its reader; blocks of other kinds are skipped.
bool NexusReader::readBlock(LineReader& in, const std::string& beginLine) {
    if (contains(beginLine, "BEGIN TAXA")) {
        if (taxaBlock.read(in))
            return true;
        failures.report("Failed to read TAXA block");
        return false;
    }
    if (contains(beginLine, "BEGIN DATA") || contains(beginLine, "BEGIN CHARACTERS")) {
        if (dataBlock.read(in))
            return true;
        failures.report("Failed to read DATA/CHARACTERS block");
        return false;
    }
    if (contains(beginLine, "BEGIN TREES"))
        return treesBlock.read(in);
    skipBlock(in);
    return true;
}

boost::shared_ptr<Vorn::Alignment> NexusReader::buildAlignment() const {
    const FormatSettings& format = dataBlock.format();
    const std::vector<SequenceRecord>& records = dataBlock.matrix().sequences();
    auto alignment =
        Vorn::Alignment::create(format.nucleic ? Vorn::NucleicAcidClass : Vorn::ProteinClass, 0);
    for (const SequenceRecord& record : records) {
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(format.nucleic, format.rna);
        sequence->setName(record.name.c_str());
        // The record's own length: NCHAR may have changed since its matrix was read.
        sequence->appendData(record.residueText.data(),
                             static_cast<unsigned>(record.residueText.size()));
        alignment->appendSequence(sequence, true);
    }
    std::vector<std::int32_t> selected = treesBlock.selectedIndices(records);
    boost::shared_ptr<Vorn::PhyData> phyData = alignment->getPhyData();
    if (!treesBlock.treeText().empty() && !selected.empty() && phyData) {
        phyData->setTreeString(treesBlock.treeText());
        phyData->setSelSeqInd(selected);
    }
    return alignment;
}

} // namespace Nexus
} // namespace Zent
