/*
 * Holds a sequence's name and residues, the latter growing with each appendData call.
 */
#include "VornSeq/Sequence.h"

namespace Vorn {

Sequence::~Sequence() = default;

void Sequence::setName(const std::string& newName) {
    name = newName;
}

// The count alone gives the length, so residues needs no terminating zero.
void Sequence::appendData(const char* residues, unsigned count) {
    data.append(residues, count);
}

boost::shared_ptr<AASequence> AASequence::create() {
    return boost::shared_ptr<AASequence>(new AASequence);
}

boost::shared_ptr<NASequence> NASequence::create(boost::shared_ptr<TraceData>) {
    return boost::shared_ptr<NASequence>(new NASequence);
}

void NASequence::setRNA(bool isRna, bool) {
    rna = isRna;
}

} // namespace Vorn
