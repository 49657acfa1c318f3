#ifndef ZENTPY_FILEACCESS_H
#define ZENTPY_FILEACCESS_H

#include "python/bridge/Table.h"

#include "tools/Fitting.h"

#include <string>
#include <vector>

namespace ZentPy {

// Why a read or a write did not happen; each becomes its own Python exception.
enum class Failure {
    None,
    Usage,   // a format that is unknown, cannot be told, or cannot be written
    Missing, // the path cannot be looked at; error holds the system's errno
    Content, // the reader, the fitting or the empty alignment refused it
    Save     // the writer could not put the file on the disk
};

struct Outcome {
    Failure failure = Failure::None;
    int error = 0;
    // The failure's messages, innermost first, or the changes a write warns about.
    std::vector<std::string> messages;
};

// Reads the file at path as the converter reads its input: the format named (format, any of
// the names --from takes) or told by the extension of shownName, else by the content;
// compressed input decompressed on the way. Messages name the file as shownName.
Outcome readTable(const std::string& path, const std::string& shownName, const std::string& format,
                  Table& table);

struct WriteOptions {
    std::string format;      // empty: told by the path's extension
    Alnconv::FitOptions fit; // the converter's choices: the program written for, exact, ...
};

// Writes the table as the converter writes its output: the form the program chosen reads,
// a tree it refuses left out, names and residues fitted to the target first, each change one
// warning; saved through a new file renamed over the target. The rows are the table's, taken
// from it while the interpreter's lock was held.
Outcome writeTable(const Table& table, const TableRows& rows, const std::string& path,
                   const WriteOptions& options);

// "a, b or c": the formats read, or those written.
std::string formatChoices(bool writableOnly);

} // namespace ZentPy

#endif
