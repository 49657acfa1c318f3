#ifndef ZENT_TESTS_PEERFILES_H
#define ZENT_TESTS_PEERFILES_H

#include "support/Alignments.h"

#include <string>
#include <vector>

namespace ZentTest {

// The corpus of other projects' alignment files, kept outside the repository: its folder, or
// empty when it cannot be found. Tried in order: $ZENT_PEER_FILES, shared/ beside the
// repository, shared/ beside the folder of worktrees, /work/shared.
std::string peerFilesDir();

// Why a test that needs the corpus is skipped.
extern const char* const peerFilesMissing;

using PeerSequence = Seq;

// What an independent reader read from files/<format>/<name>: expected/<format>/<name>.json.
struct PeerReading {
    // Both empty where the file leaves them null: no reader takes the file, or it does not say.
    std::string reader;
    std::string type;
    // In file order, names and residues exactly as that reader gave them.
    std::vector<PeerSequence> sequences;
};

// Throws when the expected file cannot be read or is no JSON.
PeerReading expectedReading(const std::string& dir, const std::string& format,
                            const std::string& name);

} // namespace ZentTest

#endif
