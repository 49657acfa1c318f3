/*
 * Turns a PHYLIP file, or bytes first written to a temporary one, into a ReadResult holding the
 * outcome, messages, failure count, alignment and path. The other reading functions end in the
 * readPath that takes a source, which uses a new model and context for each read.
 */
#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

namespace PhylipTest {

ReadResult readPath(const std::string& path) {
    Zent::PHYModelSource source;
    return readPath(path, source);
}

ReadResult readPath(const std::string& path, Vorn::ModelSource& source) {
    Vorn::AlignModel model;
    cmn::OpContext context;
    ReadResult result;
    result.ok = source.retrieve(path.c_str(), model, &context, nullptr);
    result.messages = context.messages();
    result.failCalls = context.failCalls();
    result.alignment = model.getAlignment();
    result.path = path;
    return result;
}

ReadResult readDocument(const std::string& bytes) {
    ZentTest::TempDir dir;
    return readPath(dir.write("input.phy", bytes));
}

Messages withUrl(Messages messages, const std::string& path) {
    messages.push_back("Failed to read PHYLIP data for URL: " + path);
    return messages;
}

} // namespace PhylipTest
