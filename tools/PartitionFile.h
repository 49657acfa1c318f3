#ifndef ALNCONV_PARTITIONFILE_H
#define ALNCONV_PARTITIONFILE_H

#include "common/CharacterSets.h"

#include <string>
#include <utility>
#include <vector>

namespace Alnconv {

// The partition files phylogenetics programs read beside an alignment: RAxML's ("DNA, gene1
// = 1-300, 301-600\3", read by RAxML's -q and IQ-TREE's -p) or IQ-TREE's NEXUS one, chosen
// by a .nex extension.
enum class PartitionStyle { Raxml, Nexus };
PartitionStyle partitionStyleOf(const std::string& path);

// The type or model each set is written with: the one given for it by name (in any letter
// case), else the default for the sequences (DNA, or LG for protein; GTR for nucleic sets in
// a NEXUS file, which reads models only).
struct PartitionTypes {
    bool protein = false;
    std::vector<std::pair<std::string, std::string>> bySet;

    std::string typeOf(const std::string& set, PartitionStyle style) const;
};

// The partition file's text for the sets a partition file lists (CharacterSets::
// partitionSets). A RAxML file's names are words of letters, digits, '_', '.' and '-':
// each other byte is written as '_', and each name so changed goes to renamed as a warning.
// A NEXUS file has its CHARSET lines, and a CHARPARTITION with their models only when a type
// was given for some set.
std::string partitionFileText(const Zent::CharacterSets& sets, PartitionStyle style,
                              const PartitionTypes& types, std::vector<std::string>& renamed);

// The type options that name none of the sets, in the order given.
std::vector<std::string> unknownTypedSets(const Zent::CharacterSets& sets,
                                          const PartitionTypes& types);

} // namespace Alnconv

#endif
