/*
 * Runs the converter over a list of inputs, one request per input, and turns the results into a
 * single exit status. Each request is a copy of the caller's base with its own input, and when
 * converting its own output, so nothing set for one input reaches the next. A conversion first
 * makes the output folder, then derives output names from input names; a name already claimed in
 * the batch counts as a failure without a run. Both loops go on after a failure and end with one
 * count of failed files on err.
 */
#include "tools/Batch.h"

#include "tools/Compression.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>

namespace Alnconv {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// "dir/x.nex.gz" -> "x"; a name that is all extension keeps it.
std::string stemOf(const char* input) {
    std::string name = withoutCompressionExtension(input);
    // With no slash rfind gives npos, and npos + 1 wraps to 0, so nothing is erased.
    name.erase(0, name.rfind('/') + 1);
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool isFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// As mkdir -p does: `-o results/phylip` in a fresh folder is the usual batch. A file in
// the way of a parent is left to the next step, whose reason ("Not a directory") says more.
bool makeFolder(const char* folder, std::FILE* err) {
    const std::string path = folder;
    // Searching from 1 skips a root slash: "/a/b" is tried as "/a", then as "/a/b".
    std::string::size_type end = path.find('/', 1);
    for (;; end = path.find('/', end + 1)) {
        const std::string step = path.substr(0, end);
        const bool last = end == std::string::npos;
        // EEXIST on a parent is passed over, which also covers a folder another process made since
        // the isFolder test; on the last step every mkdir failure is reported.
        if (!isFolder(step) && mkdir(step.c_str(), 0777) != 0 && (last || errno != EEXIST))
            break;
        if (last)
            return true;
    }
    std::fprintf(err, "alnconv: cannot create %s: %s\n", quoted(folder).c_str(),
                 std::strerror(errno));
    return false;
}

int failedOf(std::size_t failed, std::size_t count, const char* what, std::FILE* err) {
    if (failed == 0)
        return 0;
    std::fprintf(err, "alnconv: %zu of %zu files not %s\n", failed, count, what);
    return 1;
}

} // namespace

const char* batchExtension(const Format& target) {
    if (target.writtenExtension)
        return target.writtenExtension;
    return target.extensions.empty() ? target.name : target.extensions.front();
}

int convertEach(const std::vector<const char*>& inputs, const char* outdir, const Request& base,
                std::FILE* out, std::FILE* err) {
    if (!makeFolder(outdir, err))
        return 1;
    std::map<std::string, const char*> madeFrom;
    std::size_t failed = 0;
    for (const char* input : inputs) {
        const std::string output =
            std::string(outdir) + "/" + stemOf(input) + "." + batchExtension(*base.to);
        // On a repeat emplace keeps the first entry: after a/x.nex, an input b/x.phy gets the same
        // output name, and the message names a/x.nex as the source.
        auto made = madeFrom.emplace(output, input);
        if (!made.second) {
            std::fprintf(err, "alnconv: %s: not converted: %s is written from %s already\n",
                         quoted(input).c_str(), quoted(output).c_str(),
                         quoted(made.first->second).c_str());
            ++failed;
            continue;
        }
        Request request = base;
        request.input = input;
        request.output = made.first->first.c_str();
        request.nameInput = true;
        failed += run(request, out, err) != 0;
    }
    return failedOf(failed, inputs.size(), "converted", err);
}

int summariseEach(const std::vector<const char*>& inputs, const Request& base, std::FILE* out,
                  std::FILE* err) {
    std::size_t failed = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0)
            std::fputc('\n', out);
        Request request = base;
        request.input = inputs[i];
        request.nameInput = true;
        failed += run(request, out, err) != 0;
    }
    return failedOf(failed, inputs.size(), "read", err);
}

} // namespace Alnconv
