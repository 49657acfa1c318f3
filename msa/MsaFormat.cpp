/*
 * Tests a path by its file's leading bytes; null gives false.
 */
#include "msa/MsaFormat.h"

#include "io/InputFile.h"
#include "msa/RecordFile.h"

namespace Zent::Msa {

bool isMsaFile(const char* path) {
    InputFile file;
    return path && file.open(path) && checkHeader(file);
}

} // namespace Zent::Msa
