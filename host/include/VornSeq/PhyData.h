#ifndef VORN_SEQ_PHYDATA_H
#define VORN_SEQ_PHYDATA_H

#include "VornCommon/Export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn {

// Phylogeny data of an alignment: the tree text as read, its Newick form and the indices of
// the sequences the tree refers to.
class VORN_API PhyData {
public:
    void setTreeString(std::string text);
    void setNewickTreeString(std::string text);
    void setSelSeqInd(std::vector<std::int32_t>& indices);

    const std::string& getTreeString() const { return treeString; }
    const std::string& getNewickTreeString() const { return newickTreeString; }
    const std::vector<std::int32_t>& getSelSeqInd() const { return selectedIndices; }
    // True once any setter ran.
    bool isSet() const { return set; }

private:
    std::string treeString;
    std::string newickTreeString;
    std::vector<std::int32_t> selectedIndices;
    bool set = false;
};

} // namespace Vorn

#endif
