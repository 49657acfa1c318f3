#ifndef ALNCONV_FITTING_H
#define ALNCONV_FITTING_H

#include "tools/Formats.h"

#include "common/Report.h"
#include "common/RowSource.h"

#include "VornModel/Model.h"

#include <string>
#include <vector>

namespace Alnconv {

// The program a file is written for: Every writes what all the tree programs that read the
// format read; the others what that program reads where it differs.
enum class Consumer { Every, IqTree, Raxml, Phyml, MrBayes };

// How the converter writes what a target's readers would refuse or read differently.
struct FitOptions {
    Consumer consumer = Consumer::Every;
    bool exact = false;          // the library's own layout, only what its readers refuse changed
    bool keepTree = false;       // a tree goes ahead of PHYLIP data, as the library writes it
    bool wholeFastaLine = false; // FASTA names are whole header lines, not their first word
    bool wrapStockholm = false;  // Stockholm written in blocks of 60 columns
    int replacement = -1;        // written for each residue the target refuses; -1: refuse
};

// Makes the model's alignment one the target's reader reads back whole, before anything is
// written: every residue the target's readers accept as they are (else problem names the
// sequence, the column and the character, unless a replacement is asked for), every name as
// the target will show it and distinct; unless exact, in the form the consumer reads too
// (names, residue case, trees). Each change is one line in warnings.
bool fitToTarget(Vorn::AlignModel& model, const Format& target, const FitOptions& options,
                 std::vector<std::string>& warnings, std::string& problem);

// Whether fitToTarget leaves every residue of the rows as it is: none the target's readers
// refuse, none it writes in another case. What else it changes, the names and the tree,
// depends on no residue.
bool residuesStay(const Zent::RowSource& rows, const Format& target, const FitOptions& options);

// The format the target is written in for the consumer: the target itself, or the layout
// only that consumer reads (PhyML's NEXUS).
const Format& writtenForm(const Format& target, const FitOptions& options);

// Why the consumers of the target refuse a tree it could carry; null when they read it.
const char* refusedTree(const Format& target, const FitOptions& options);

// Takes out of the model a tree the target could carry that its consumers refuse, so that
// nothing of it is written; returns why, or empty when the model keeps its tree.
std::string leaveOutRefusedTree(Vorn::AlignModel& model, const Format& target,
                                const FitOptions& options);

// Why the target leaves out the alignment's tree ("PHYLIP cannot carry this tree"); empty
// when the alignment has none or the target writes it.
std::string treeLeftOut(const Vorn::Alignment& alignment, const Format& target);

// The choices of the options that the formats' descriptors take.
Zent::FormatOptions formatOptions(const FitOptions& options);

// The byte as the converter's messages show it: itself when printable, else \xHH.
using Zent::shownByte;

// The first residue of the alignment the format's readers refuse, as "'name' has 'c' in
// column N" in where; false when there is none.
bool refusedResidue(const Vorn::Alignment& alignment, const Format& format, std::string& where);

// The target's readers keep c as a residue.
bool accepts(const Format& target, char c);

} // namespace Alnconv

#endif
