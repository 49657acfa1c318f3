/*
 * Finds the folder of peer files and turns one expected JSON file into a PeerReading. The folder
 * peerFilesDir returns is the dir that expectedReading builds its path from, and parser errors
 * pass through to the caller.
 */
#include "support/PeerFiles.h"

#include "support/TempDir.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <cstdlib>
#include <filesystem>

namespace ZentTest {

namespace {

// The JSON parser keeps null as the text "null".
std::string textOrEmpty(const boost::property_tree::ptree& tree, const char* key) {
    // A missing key takes the same way out as null: both end as an empty string.
    std::string text = tree.get(key, std::string());
    return text == "null" ? std::string() : text;
}

} // namespace

const char* const peerFilesMissing =
    "peer files not found (set ZENT_PEER_FILES to the peer-files folder)";

std::string peerFilesDir() {
    std::vector<std::string> candidates;
    if (const char* dir = std::getenv("ZENT_PEER_FILES"))
        candidates.push_back(dir);
    candidates.push_back(sourceDir() + "/../shared/peer-files");
    candidates.push_back(sourceDir() + "/../../shared/peer-files");
    candidates.push_back("/work/shared/peer-files");
    // A candidate counts if it has a files subfolder, so a wrong ZENT_PEER_FILES falls through to
    // the next one.
    for (const std::string& dir : candidates) {
        if (std::filesystem::is_directory(dir + "/files"))
            return dir;
    }
    return std::string();
}

PeerReading expectedReading(const std::string& dir, const std::string& format,
                            const std::string& name) {
    boost::property_tree::ptree json;
    boost::property_tree::read_json(dir + "/expected/" + format + "/" + name + ".json", json);
    PeerReading reading{textOrEmpty(json, "reader"), textOrEmpty(json, "type"), {}};
    if (auto sequences = json.get_child_optional("sequences")) {
        // These gets have no default, so an entry without name or residues throws.
        for (const auto& entry : *sequences)
            reading.sequences.push_back(
                {entry.second.get<std::string>("name"), entry.second.get<std::string>("residues")});
    }
    return reading;
}

} // namespace ZentTest
