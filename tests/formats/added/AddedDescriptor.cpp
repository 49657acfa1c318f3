// A format that only the tests know, added to their list of formats with one line: a first
// line "ADDED", then one line per sequence, its name and its residues.
#include "common/FormatDescriptor.h"
#include "common/TextInput.h"
#include "common/TextSource.h"
#include "io/OutputFile.h"

namespace Zent::Formats {

namespace {

class AddedSource : public Alnconv::TextSource {
public:
    AddedSource() : TextSource({"AddedSource", "ADDED", "Added File Format", "added", {"add"}}) {}

    bool parse(std::string_view text, Alnconv::RowSet& rows, std::string& problem,
               std::size_t& line) const override {
        Alnconv::LineCursor lines(text);
        std::string_view entry;
        // Takes the first line off without looking at it; the check for "ADDED" is made in
        // beginsAdded, not here.
        lines.next(entry);
        while (lines.nextFilled(entry)) {
            const std::string_view name = Alnconv::firstWord(entry);
            rows.names.emplace_back(name);
            rows.rows.emplace_back();
            // The name is a view into entry, so the distance between the two iterators is the
            // offset just past it. For "x AC-G" that is 1, and " AC-G" is what goes on to the
            // residues.
            Alnconv::appendResidues(rows.rows.back(), entry.substr(name.end() - entry.begin()));
        }
        if (rows.rows.empty()) {
            problem = "No sequences in added file";
            line = 1;
        }
        return !rows.rows.empty();
    }

    void format(const Alnconv::HostRows& rows, OutputFile& out) const override {
        out.writeLine("ADDED");
        for (const Vorn::Sequence* sequence : rows.sequences) {
            out.write(sequence->getName() + " ");
            // Each sequence is written in one piece, from column 0 to the alignment's length,
            // because parse takes every line for a new sequence.
            Alnconv::writePadded(out, sequence->getData(), 0, rows.length);
            out.endLine();
        }
    }
};

bool beginsAdded(const char* path) {
    std::string text;
    // The newline is part of the six bytes, so "ADDED2" does not match. A text shorter than six
    // bytes just compares unequal.
    return Alnconv::readWholeFile(path, text) == Alnconv::FileRead::Done &&
           text.compare(0, 6, "ADDED\n") == 0;
}

} // namespace

FormatDescriptor added() {
    FormatDescriptor descriptor("added", "ADDED", "the tests' added format (.add)", {"add"});
    descriptor.aliases = {"plus-one"};
    // With this "out.add" is the format's and "out.added" is not.
    descriptor.extensionMatch = ExtensionMatch::Whole;
    descriptor.headerTest = beginsAdded;
    descriptor.contentSign = "ADDED";
    // Keeps the format out of the set that the host's exported sources are compared with.
    descriptor.library = false;
    // The function itself is stored, not a source, so a source is made only when makeSource is
    // called.
    descriptor.makeSource = newSource<AddedSource>;
    return descriptor;
}

} // namespace Zent::Formats
