#include "msa/RecordFile.h"

#include <cstring>

namespace Zent {

bool checkHeader(InputFile& file) {
    char magic[5] = {};
    file.seek(0);
    file.read(magic, 4);
    return std::strcmp(magic, "MMSA") == 0;
}

} // namespace Zent
