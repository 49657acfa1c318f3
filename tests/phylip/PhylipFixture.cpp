#include "PhylipFixture.h"

#include "frame/PHYModelSource.h"

#include "support/TempDir.h"

#include <ostream>

namespace PhylipTest {

ReadResult readPath(const std::string& path) {
    Vorn::AlignModel model;
    cmn::OpContext context;
    ReadResult result;
    result.ok = Zent::PHYModelSource().retrieve(path.c_str(), model, &context, nullptr);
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

std::vector<Row> rowsOf(const Vorn::Alignment& alignment) {
    std::vector<Row> rows;
    for (unsigned i = 0; i < alignment.getDimension(); ++i) {
        auto sequence = alignment.getSequence(i);
        rows.push_back({sequence->getName(), sequence->getData()});
    }
    return rows;
}

boost::shared_ptr<Vorn::Alignment> makeAlignment(const std::vector<Row>& rows, bool nucleic) {
    auto alignment =
        Vorn::Alignment::create(nucleic ? Vorn::NucleicAcidClass : Vorn::ProteinClass, 0);
    for (const Row& row : rows) {
        boost::shared_ptr<Vorn::Sequence> sequence;
        if (nucleic)
            sequence = Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
        else
            sequence = Vorn::AASequence::create();
        sequence->setName(row.name);
        sequence->appendData(row.residues.data(), static_cast<unsigned>(row.residues.size()));
        alignment->appendSequence(sequence, true);
    }
    return alignment;
}

void PrintTo(const Row& row, std::ostream* os) {
    *os << "{\"" << row.name << "\", \"" << row.residues << "\"}";
}

} // namespace PhylipTest
