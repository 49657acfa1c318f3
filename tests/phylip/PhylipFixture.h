#ifndef ZENT_TESTS_PHYLIP_PHYLIPFIXTURE_H
#define ZENT_TESTS_PHYLIP_PHYLIPFIXTURE_H

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <boost/shared_ptr.hpp>

#include <iosfwd>
#include <string>
#include <vector>

namespace PhylipTest {

using Messages = std::vector<std::string>;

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
// Reads an existing file.
ReadResult readPath(const std::string& path);

// The message chain of a failed read: the given messages, then the URL message for path.
Messages withUrl(Messages messages, const std::string& path);

// Name and residues of each sequence, for compact comparisons.
struct Row {
    std::string name;
    std::string residues;
    bool operator==(const Row& other) const {
        return name == other.name && residues == other.residues;
    }
};
void PrintTo(const Row& row, std::ostream* os);
std::vector<Row> rowsOf(const Vorn::Alignment& alignment);

// An alignment of the given rows built through the host factories; protein unless nucleic.
boost::shared_ptr<Vorn::Alignment> makeAlignment(const std::vector<Row>& rows, bool nucleic = true);

} // namespace PhylipTest

#endif
