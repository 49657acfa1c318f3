/*
 * Holds sequences either as rows of one alignment or as a plain list, and marks the model modified
 * whenever that content changes; the source name and format are recorded without touching the
 * flag.
 */
#include "VornModel/Model.h"

namespace Vorn {

const char* const AlignModel::className = "AlignModel";
const char* const SeqModel::className = "SeqModel";

Model::~Model() = default;

void Model::setSourceName(const std::string& name) {
    sourceName = name;
}

void Model::setSourceFormat(const std::string& format) {
    sourceFormat = format;
}

void AlignModel::accept(Common::VisitorBase& visitor) {
    // A visitor that does not handle AlignModel fails the cast and is passed over silently.
    if (auto* alignVisitor = dynamic_cast<Common::Visitor<AlignModel>*>(&visitor))
        alignVisitor->visit(*this);
}

void AlignModel::clear() {
    alignment.reset();
    modified = true;
}

void AlignModel::addSequence(boost::shared_ptr<Sequence> sequence) {
    // The first sequence, which must not be null, fixes the alignment's class; after clear() the
    // next one decides anew.
    if (!alignment)
        alignment = Alignment::create(sequence->isProtein() ? ProteinClass : NucleicAcidClass, 0);
    alignment->appendSequence(std::move(sequence), true);
    modified = true;
}

void AlignModel::setAlignment(boost::shared_ptr<Alignment> newAlignment) {
    alignment = std::move(newAlignment);
    modified = true;
}

void SeqModel::accept(Common::VisitorBase& visitor) {
    if (auto* seqVisitor = dynamic_cast<Common::Visitor<SeqModel>*>(&visitor))
        seqVisitor->visit(*this);
}

void SeqModel::clear() {
    sequences.clear();
    modified = true;
}

void SeqModel::addSequence(boost::shared_ptr<Sequence> sequence) {
    sequences.push_back(std::move(sequence));
    modified = true;
}

} // namespace Vorn
