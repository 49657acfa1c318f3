#include "msa/MMSAReader.h"

#include "common/HostObjects.h"
#include "common/Report.h"

#include <algorithm>

namespace Zent {
namespace Msa {

namespace {

enum Tag {
    uninterpretedTag = 0,
    compatibleVersionTag = 1,
    alignmentTypeTag = 3,
    numSequencesTag = 4,
    alignedLengthTag = 5,
    sequenceNamesTag = 6,
    residuesTag = 7
};

const int requiredTags[] = {uninterpretedTag, compatibleVersionTag, alignmentTypeTag,
                            numSequencesTag,  alignedLengthTag,     sequenceNamesTag,
                            residuesTag};

const std::int32_t readableVersion = 1;
const std::int32_t proteinType = 1;
const std::int32_t rnaType = 3;
// A name slot holds up to 32 name bytes and one more that is read and ignored.
const std::size_t nameSlotSize = 33;
const std::size_t nameLimit = 32;
// What a sequence costs the host beyond its residues (the object, its name, the pointers to
// it), rounded up; and how much memory a read may take for each byte of its input, plus an
// allowance that lets a small file of many tiny sequences through.
const std::int64_t sequenceCost = 256;
const std::int64_t memoryPerInputByte = 16;
const std::int64_t memoryAllowance = std::int64_t(64) << 20;

const char* const badHeader = "Incorrect file header for URL: ";
const char* const noFileMap = "Failed to make file map for URL: ";
const char* const noAlignment = "Failed to read clustal data for URL: ";

const char* const missingCritical = "Corrupted file (missing critical data)";
const char* const missingVersion = "Corrupted file (missing EarliestCompatibleVersion data)";
const char* const versionTooHigh = "File version is too high and cannot be read";
const char* const missingType = "Corrupted file (missing AlignmentType data)";
const char* const missingCount = "Corrupted file (missing NumSequences data)";
const char* const missingLength = "Corrupted file (missing AlignedLength data)";
const char* const missingNames = "Corrupted file (missing SequenceNames data)";
const char* const missingName = "Corrupted file (missing Sequence Name data)";
const char* const missingResidues = "Corrupted file (missing Sequence Residue data)";
const char* const readFailed = "IO error while reading from file.";
const char* const tooManySequences = "Corrupted file (too many sequences for its size)";

} // namespace

struct MMSAReader::Fields {
    bool nucleic = false;
    bool rna = false;
    std::int32_t numSequences = 0;
    std::int32_t alignedLength = 0;
    std::int32_t stride = 0;
    std::int64_t nameBase = 0;
    // The bytes of the input: a regular file's size, else all that the record pass read.
    std::int64_t inputBytes = 0;
};

MMSAReader::MMSAReader(const char* path, cmn::OpContext* context)
    : FileVisitor(path, context), recordFile(context) {}

MMSAReader::~MMSAReader() = default;

void MMSAReader::visit(Vorn::AlignModel& model) {
    failed = false;
    recordFile.clear();
    InputFile file;
    if (!openFile(file))
        return;
    if (!checkHeader(file)) {
        // The magic that is not there stands at the start.
        recordFile.reportPosition(0);
        reportFileFailure(badHeader);
    } else if (!recordFile.makeFileMap(file))
        reportFileFailure(noFileMap);
    else if (!readAlignment(file, model))
        reportFileFailure(noAlignment);
}

bool MMSAReader::readAlignment(InputFile& file, Vorn::AlignModel& model) {
    Fields fields;
    fields.inputBytes = file.canSeek() ? file.size() : file.tell();
    std::vector<std::string> names;
    if (!readFields(file, fields) || !readNames(file, fields, names) ||
        !recordFile.seekTag(file, residuesTag))
        return false;
    boost::shared_ptr<Vorn::Alignment> alignment =
        Vorn::Alignment::create(fields.nucleic ? Vorn::NucleicAcidClass : Vorn::ProteinClass, 0);
    if (!readRows(file, fields, names, *alignment))
        return false;
    model.setAlignment(alignment);
    return true;
}

// Every count is checked against what the file holds before anything is sized from it.
bool MMSAReader::readFields(InputFile& file, Fields& fields) {
    for (int tag : requiredTags)
        if (!recordFile.hasTag(tag))
            return report(file, missingCritical);
    std::int32_t version = 0;
    std::int32_t type = 0;
    if (!readScalar(file, compatibleVersionTag, missingVersion, version))
        return false;
    if (version > readableVersion)
        return report(file, versionTooHigh);
    if (!readScalar(file, alignmentTypeTag, missingType, type))
        return false;
    fields.nucleic = type != proteinType;
    fields.rna = type == rnaType;
    if (!readScalar(file, numSequencesTag, missingCount, fields.numSequences))
        return false;
    if (fields.numSequences < 0)
        return report(file, missingCount);
    if (!readScalar(file, alignedLengthTag, missingLength, fields.alignedLength))
        return false;
    if (fields.alignedLength < 0)
        return report(file, missingLength);
    if (!residuesPresent(fields))
        return report(file, missingResidues);
    if (!affordable(fields))
        return report(file, tooManySequences);
    if (!readScalar(file, sequenceNamesTag, missingNames, fields.stride))
        return false;
    fields.nameBase = recordFile.entry(sequenceNamesTag).offset + 4;
    return true;
}

// Only the first 4 bytes of a scalar payload count; a shorter payload gives the high-order
// bytes and leaves the others zero.
bool MMSAReader::readScalar(InputFile& file, int tag, const char* message, std::int32_t& value) {
    std::int32_t raw = 0;
    std::int32_t size = sizeof raw;
    if (!recordFile.readTag(file, tag, &raw, size))
        return report(file, message);
    value = fromBigEndian(raw);
    return true;
}

// Rows of no columns cannot be told apart from a missing residue block.
bool MMSAReader::residuesPresent(const Fields& fields) const {
    if (fields.numSequences == 0)
        return true;
    const FileMapEntry& entry = recordFile.entry(residuesTag);
    const std::int64_t present = std::min<std::int64_t>(
        entry.length, std::max<std::int64_t>(0, fields.inputBytes - entry.offset));
    const std::int64_t needed = std::int64_t(fields.numSequences) * fields.alignedLength;
    return fields.alignedLength > 0 && needed <= present;
}

// Names may share one slot, so a file of one-residue rows holds a sequence in a byte, which
// the host turns into a few hundred: the count is held to what the memory bound allows.
bool MMSAReader::affordable(const Fields& fields) const {
    const std::int64_t cost =
        std::int64_t(fields.numSequences) * (fields.alignedLength + sequenceCost);
    return cost <= memoryPerInputByte * fields.inputBytes + memoryAllowance;
}

bool MMSAReader::readNames(InputFile& file, const Fields& fields, std::vector<std::string>& names) {
    if (fields.numSequences > 0 && fields.stride < 0)
        return report(file, missingName);
    names.reserve(fields.numSequences);
    char slot[nameSlotSize];
    for (std::int32_t i = 0; i < fields.numSequences; ++i) {
        if (!file.seek(fields.nameBase + std::int64_t(i) * fields.stride))
            return report(file, readFailed);
        if (file.read(slot, nameSlotSize) != nameSlotSize)
            return report(file, missingName);
        names.emplace_back(slot, std::find(slot, slot + nameLimit, '\0'));
    }
    return true;
}

// The rows follow one another from the start of the residue record; each goes to its host
// sequence straight from where the input holds it.
bool MMSAReader::readRows(InputFile& file, const Fields& fields,
                          const std::vector<std::string>& names, Vorn::Alignment& alignment) {
    std::string spare;
    for (std::int32_t i = 0; i < fields.numSequences; ++i) {
        const std::string_view row =
            file.take(static_cast<std::size_t>(fields.alignedLength), spare);
        if (row.size() != static_cast<std::size_t>(fields.alignedLength))
            return report(file, missingResidues);
        boost::shared_ptr<Vorn::Sequence> sequence = createSequence(fields.nucleic, fields.rna);
        sequence->setName(names[i]);
        sequence->appendData(row.data(), static_cast<unsigned>(row.size()));
        alignment.appendSequence(sequence, true);
    }
    return true;
}

} // namespace Msa
} // namespace Zent
