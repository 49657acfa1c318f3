#ifndef ZENT_TESTS_TEMPDIR_H
#define ZENT_TESTS_TEMPDIR_H

#include <set>
#include <string>

namespace ZentTest {

// A fresh directory for one test, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return root; }
    // Path of a file inside the directory.
    std::string file(const std::string& name) const { return root + "/" + name; }
    // Writes bytes to a file inside the directory and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string root;
};

// Whole contents of a file; empty when it cannot be read.
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// The names in a folder, "." and ".." left out.
std::set<std::string> folderContents(const std::string& path);
// The repository's root directory, for bundled examples.
std::string sourceDir();

} // namespace ZentTest

#endif
