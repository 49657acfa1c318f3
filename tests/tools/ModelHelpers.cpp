/*
 * Turns name and residue rows into an alignment model and a model back into rows, so that a test
 * can state input and expected result as plain pairs.
 */
#include "ModelHelpers.h"

namespace ZentTest {

Vorn::AlignModel modelOf(const std::vector<NamedRow>& rows) {
    boost::shared_ptr<Vorn::Alignment> alignment =
        Vorn::Alignment::create(Vorn::NucleicAcidClass, 0);
    for (const NamedRow& row : rows) {
        boost::shared_ptr<Vorn::NASequence> sequence =
            Vorn::NASequence::create(boost::shared_ptr<Vorn::TraceData>());
        sequence->setName(row.first);
        sequence->appendData(row.second.data(), static_cast<unsigned>(row.second.size()));
        alignment->appendSequence(sequence, true);
    }
    Vorn::AlignModel model("unused");
    model.setAlignment(alignment);
    return model;
}

std::vector<NamedRow> contentOf(const Vorn::AlignModel& model) {
    std::vector<NamedRow> content;
    boost::shared_ptr<Vorn::Alignment> alignment = model.getAlignment();
    // A model without an alignment yields an empty list: the pointer is tested before getDimension
    // is called on it.
    for (unsigned i = 0; alignment && i < alignment->getDimension(); ++i) {
        boost::shared_ptr<Vorn::Sequence> sequence = alignment->getSequence(i);
        content.emplace_back(sequence->getName(), sequence->getData());
    }
    return content;
}

} // namespace ZentTest
