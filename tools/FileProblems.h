#ifndef ALNCONV_FILEPROBLEMS_H
#define ALNCONV_FILEPROBLEMS_H

#include <string>

namespace Alnconv {

// Why the file at path cannot be read, in the system's words; empty when it can.
std::string openProblem(const char* path);

// Why no file can be written at path, in the system's words (the folder missing or not
// writable, the path a folder); empty when nothing tells.
std::string createProblem(const char* path);

} // namespace Alnconv

#endif
