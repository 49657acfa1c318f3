#ifndef ZENT_NEXUS_DATABLOCK_H
#define ZENT_NEXUS_DATABLOCK_H

#include "nexus/BlockReader.h"
#include "nexus/Commands.h"
#include "nexus/Matrix.h"

namespace Zent {
namespace Nexus {

// A DATA or CHARACTERS block: DIMENSIONS, FORMAT and MATRIX, each recognised by its keyword
// anywhere in an upper-cased line, the first of the three winning. The format and the
// matrix's names carry over from one such block to the next.
class DataBlockReader : public BlockReader {
public:
    DataBlockReader(Failures& failures, Dimensions& counts);

    const FormatSettings& format() const { return settings; }
    const MatrixReader& matrix() const { return matrixReader; }
    MatrixReader& matrix() { return matrixReader; }

private:
    void start() override;
    bool readCommand(Lines& in, std::string& line) override;
    bool finish() override;

    bool readMatrix(Lines& in);

    Dimensions& counts;
    FormatSettings settings;
    MatrixReader matrixReader;
    // The commands this block gave.
    bool dimensionsSeen = false;
    bool formatSeen = false;
    bool matrixSeen = false;
};

} // namespace Nexus
} // namespace Zent

#endif
