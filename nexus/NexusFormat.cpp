/*
 * Opens the path and tests its header; a null path or failed open gives false.
 */
#include "nexus/NexusFormat.h"

#include "io/InputFile.h"
#include "nexus/Scanner.h"

namespace Zent::Nexus {

bool isNexusFile(const char* path) {
    InputFile file;
    return path && file.open(path) && checkNexusHeader(file);
}

} // namespace Zent::Nexus
