/*
 * Stores tree strings and selected indices; each setter also turns set on, even when the value
 * given is empty.
 */
#include "VornSeq/PhyData.h"

#include <utility>

namespace Vorn {

void PhyData::setTreeString(std::string text) {
    treeString = std::move(text);
    set = true;
}

void PhyData::setNewickTreeString(std::string text) {
    newickTreeString = std::move(text);
    set = true;
}

void PhyData::setSelSeqInd(std::vector<std::int32_t>& indices) {
    selectedIndices = indices;
    set = true;
}

} // namespace Vorn
