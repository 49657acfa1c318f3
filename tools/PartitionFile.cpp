/*
 * Turns character sets into the text of a partition file, in one of two styles picked from a
 * path's extension. partitionFileText takes the sets to list and hands them to the writer of the
 * style, which asks PartitionTypes for the type of each set. Type options and sets are matched
 * without regard to letter case, here and in unknownTypedSets. Nothing goes to disk: the caller
 * gets a string.
 */
#include "tools/PartitionFile.h"

#include "common/WrittenNames.h"
#include "io/OutputFile.h"

#include <algorithm>
#include <cctype>

namespace Alnconv {

namespace {

using Zent::CharacterSet;

bool sameName(const std::string& a, const std::string& b) {
    // The casts matter: toupper is undefined for negative values other than EOF, and a plain char
    // above 127 may be negative.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string raxmlName(const std::string& name) {
    std::string written = name;
    for (char& c : written)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-')
            c = '_';
    return written;
}

std::string raxmlText(const std::vector<CharacterSet>& sets, const PartitionTypes& types,
                      std::vector<std::string>& renamed) {
    std::string text;
    for (const CharacterSet& set : sets) {
        const std::string name = raxmlName(set.name);
        if (name != set.name)
            renamed.push_back(Zent::nameChange(set.name, name, "partition file names are words"));
        // The type is looked up by the set's own name, not the rewritten one: a type given for "my
        // gene" still applies though the line says my_gene.
        text += types.typeOf(set.name, PartitionStyle::Raxml) + ", " + name + " = " +
                Zent::rangesText(set.ranges, ", ");
        Zent::appendLineEnd(text);
    }
    return text;
}

std::string nexusText(const std::vector<CharacterSet>& sets, const PartitionTypes& types) {
    std::string text = "#NEXUS";
    Zent::appendLineEnd(text);
    text += "BEGIN SETS;";
    Zent::appendLineEnd(text);
    std::string partition;
    for (const CharacterSet& set : sets) {
        text += Zent::charsetLine(set);
        // Gathered for every set, since a partition lists them all: with HKY given for the first
        // of two nucleic sets, the second is still listed, as GTR. The text is dropped when no
        // type was given.
        partition += (partition.empty() ? " " : ", ") +
                     types.typeOf(set.name, PartitionStyle::Nexus) + ": " +
                     Zent::nexusSetName(set.name);
    }
    if (!types.bySet.empty()) {
        text += "CHARPARTITION models =" + partition + ";";
        Zent::appendLineEnd(text);
    }
    text += "END;";
    Zent::appendLineEnd(text);
    return text;
}

} // namespace

PartitionStyle partitionStyleOf(const std::string& path) {
    // A dot in a folder name does not decide: for "a.nex/parts" the tail compared is ".nex/parts",
    // which gives Raxml.
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && sameName(path.substr(dot), ".nex") ? PartitionStyle::Nexus
                                                                          : PartitionStyle::Raxml;
}

std::string PartitionTypes::typeOf(const std::string& set, PartitionStyle style) const {
    // The first matching entry wins when a set is given twice.
    for (const auto& [name, type] : bySet)
        if (sameName(name, set))
            return type;
    if (protein)
        return "LG";
    return style == PartitionStyle::Nexus ? "GTR" : "DNA";
}

std::string partitionFileText(const Zent::CharacterSets& sets, PartitionStyle style,
                              const PartitionTypes& types, std::vector<std::string>& renamed) {
    const std::vector<CharacterSet>& listed = sets.partitionSets();
    return style == PartitionStyle::Nexus ? nexusText(listed, types)
                                          : raxmlText(listed, types, renamed);
}

std::vector<std::string> unknownTypedSets(const Zent::CharacterSets& sets,
                                          const PartitionTypes& types) {
    std::vector<std::string> unknown;
    for (const auto& typed : types.bySet) {
        const std::vector<CharacterSet>& listed = sets.partitionSets();
        if (std::none_of(listed.begin(), listed.end(),
                         [&](const CharacterSet& set) { return sameName(set.name, typed.first); }))
            unknown.push_back(typed.first);
    }
    return unknown;
}

} // namespace Alnconv
