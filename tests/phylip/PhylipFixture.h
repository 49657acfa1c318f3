#ifndef ZENT_TESTS_PHYLIP_PHYLIPFIXTURE_H
#define ZENT_TESTS_PHYLIP_PHYLIPFIXTURE_H

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"
#include "VornModel/ModelSource.h"

#include "support/Alignments.h"
#include "support/Positions.h"

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace PhylipTest {

using Messages = std::vector<std::string>;
using ZentTest::atLine;

// One read of a PHYLIP document through PHYModelSource::retrieve.
struct ReadResult {
    bool ok = false;
    Messages messages;
    int failCalls = 0;
    boost::shared_ptr<Vorn::Alignment> alignment;
    std::string path;
};

// Writes bytes to a temporary file and reads it with a fresh model and context.
ReadResult readDocument(const std::string& bytes);
// Reads an existing file, through PHYModelSource or another source of the format.
ReadResult readPath(const std::string& path);
ReadResult readPath(const std::string& path, Vorn::ModelSource& source);

// The message chain of a failed read: the given messages, then the URL message for path.
Messages withUrl(Messages messages, const std::string& path);

// Name and residues of each sequence, for compact comparisons.
using Row = ZentTest::Seq;
inline std::vector<Row> rowsOf(const Vorn::Alignment& alignment) {
    return ZentTest::sequencesOf(alignment);
}

// An alignment of the given rows built through the host factories; protein unless nucleic.
inline boost::shared_ptr<Vorn::Alignment> makeAlignment(const std::vector<Row>& rows,
                                                        bool nucleic = true) {
    return ZentTest::makeAlignment(nucleic ? ZentTest::Kind::DNA : ZentTest::Kind::Protein, rows);
}

} // namespace PhylipTest

#endif
