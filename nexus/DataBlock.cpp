/*
 * Turns one data block into counts, format settings and a matrix. The base class's read() calls
 * start() to clear the per-block flags, readCommand() per line, then finish() to check the flags.
 * MATRIX is read with the counts and settings as they stand at that moment, so a later FORMAT
 * cannot affect it.
 */
#include "nexus/DataBlock.h"

#include "nexus/Scanner.h"

namespace Zent {
namespace Nexus {

DataBlockReader::DataBlockReader(Failures& failures, Dimensions& counts)
    : BlockReader(failures, "Unexpected EOF while reading data block"), counts(counts),
      matrixReader(failures) {}

void DataBlockReader::start() {
    dimensionsSeen = false;
    formatSeen = false;
    matrixSeen = false;
}

bool DataBlockReader::readCommand(Lines& in, std::string& line) {
    toUpper(line);
    // Skipped before the keyword tests, since a title such as "TITLE DATA_MATRIX;" contains
    // MATRIX.
    if (isTitleOrLink(line))
        return true;
    if (contains(line, "DIMENSIONS")) {
        completeCommand(in, line);
        if (!parseDimensions(line, DimensionsBlock::Data, counts, failures)) {
            failures.report("Failed to parse DIMENSIONS line for data block");
            return false;
        }
        dimensionsSeen = true;
    } else if (contains(line, "FORMAT")) {
        completeCommand(in, line);
        if (!parseFormat(line, settings, failures)) {
            failures.report("Failed to parse FORMAT line for data block");
            return false;
        }
        formatSeen = true;
    } else if (contains(line, "MATRIX")) {
        // Takes the rows straight from in; line still holds the MATRIX line for the end test.
        if (!readMatrix(in))
            return false;
        matrixSeen = true;
    }
    return true;
}

bool DataBlockReader::readMatrix(Lines& in) {
    // parseDimensions() accepts NTAX=0 but keeps the earlier count, so a count never given a
    // positive value is stopped here.
    if (counts.ntax <= 0) {
        failures.report("Failed to parse MATRIX: NTAX is <= 0");
        return false;
    }
    if (counts.nchar <= 0) {
        failures.report("Failed to parse MATRIX: NCHAR is <= 0");
        return false;
    }
    if (matrixReader.readMatrix(in, counts, settings))
        return true;
    failures.report("Failed to parse MATRIX");
    return false;
}

bool DataBlockReader::finish() {
    // Only the first missing command is reported; counts from a TAXA block do not replace this
    // block's own DIMENSIONS.
    if (!dimensionsSeen)
        failures.report("Corrupt file: Missing DIMENSIONS from data block");
    else if (!formatSeen)
        failures.report("Corrupt file: Missing FORMAT from data block");
    else if (!matrixSeen)
        failures.report("Corrupt file: Missing MATRIX from data block");
    return dimensionsSeen && formatSeen && matrixSeen;
}

} // namespace Nexus
} // namespace Zent
