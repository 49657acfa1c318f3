/*
 * Gives a test its own scratch directory, made by the constructor and removed by the destructor,
 * with helpers to read, write and list files.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ZentTest {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "zent-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and templ
    // holds the real path only after the call.
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a temporary directory");
    root = templ;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string target = file(name);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << bytes;
    return target;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool fileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string sourceDir() {
    const char* dir = std::getenv("ZENT_SOURCE_DIR");
    return dir ? dir : ZENT_DEFAULT_SOURCE_DIR;
}

std::set<std::string> folderContents(const std::string& path) {
    std::set<std::string> names;
    std::error_code failed;
    // The error code makes an unreadable folder yield the end iterator, hence an empty set.
    for (const auto& entry : std::filesystem::directory_iterator(path, failed))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace ZentTest
