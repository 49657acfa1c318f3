// alnconv's input from anywhere: standard input, pipes and gzip-compressed files of every
// format read as the same files do from their paths, the messages naming the input as the
// user gave it; and no scratch file outliving the converter, however it ends.

#include "RunAlnconv.h"
#include "support/MsaFileWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using ZentTest::expectRun;
using ZentTest::Result;

const char* const fasta = ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n>Gamma\nMRVLAQGH-W\n";

class InputSources : public ZentTest::AlnconvTest {
protected:
    // The same alignment in every input format, each made by the converter from its path.
    void writeEveryFormat() const {
        write("in.fa", fasta);
        for (const char* target : {"in.msf", "in.nex", "in.phy"})
            ASSERT_EQ(run({"in.fa", target}).status, 0) << target;
        ASSERT_EQ(run({"in.fa", "--to", "phylip-relaxed", "in.rphy"}).status, 0);
        ZentTest::MsaFileWriter::alignment({"Alpha", "Beta", "Gamma"},
                                           {"MKVLA-GHEW", "MKV-AQGHEW", "MRVLAQGH-W"})
            .write(dir, "in.msa");
    }
};

struct Input {
    const char* file;
    const char* from; // what --from must say; empty when the content tells
};

const Input everyFormat[] = {
    {"in.msa", ""}, {"in.msf", ""}, {"in.nex", ""},
    {"in.phy", ""}, {"in.fa", ""},  {"in.rphy", "--from=phylip-relaxed"},
};

// Every way in gives what the path gives: a pipe to "-" and to /dev/stdin, gzip under its
// own name, under a name that tells nothing and through a pipe, a copy whose name tells
// nothing (read by its content), and with no temporary folder to write to.
TEST_F(InputSources, EveryFormatReadsFromPipesAndGzipAsFromItsPath) {
    writeEveryFormat();
    for (const Input& input : everyFormat) {
        const std::string file = input.file;
        const std::string from = input.from;
        const Result byPath = shell("\"$ALNCONV\" " + from + " " + file + " -");
        ASSERT_EQ(byPath.status, 0) << file << ": " << byPath.err;
        ASSERT_NE(byPath.out, "");
        const std::string ways[] = {
            "cat " + file + " | \"$ALNCONV\" " + from + " - -",
            "cat " + file + " | \"$ALNCONV\" " + from + " /dev/stdin -",
            "gzip -c " + file + " >" + file + ".gz && \"$ALNCONV\" " + from + " " + file + ".gz -",
            "gzip -c " + file + " >blob.gz && \"$ALNCONV\" " + from + " blob.gz -",
            "gzip -c " + file + " | \"$ALNCONV\" " + from + " - -",
            "cp " + file + " data && \"$ALNCONV\" " + from + " data -",
            // Nothing goes to disk: no temporary folder is needed.
            "TMPDIR=\"$PWD/none\" \"$ALNCONV\" " + from + " - - <" + file,
        };
        for (const std::string& way : ways)
            expectRun(shell(way), 0, byPath.out, "");
    }
}

TEST_F(InputSources, TheSummaryNamesTheInputAsGiven) {
    writeEveryFormat();
    Result piped = shell("cat in.nex | \"$ALNCONV\" -");
    EXPECT_EQ(piped.out.rfind("file:       -\nformat:     NEXUS (nex)\n", 0), 0u) << piped.out;
    Result packed = shell("gzip -c in.phy >in.phy.gz && \"$ALNCONV\" in.phy.gz");
    EXPECT_EQ(packed.out.rfind("file:       in.phy.gz\nformat:     PHYLIP (phy)\n", 0), 0u)
        << packed.out;
}

struct Failure {
    std::string line;
    std::string err;
};

TEST_F(InputSources, FailuresNameTheInputAsGiven) {
    writeEveryFormat();
    const Failure cases[] = {
        // The name inside the compressed file's decides over the FASTA content.
        {"gzip -c in.fa >wrong.nex.gz && \"$ALNCONV\" wrong.nex.gz -",
         "Line 1\n"
         "Incorrect file header for URL: wrong.nex.gz\n"},
        {"gzip -c in.nex | head -c 40 >cut.gz && \"$ALNCONV\" cut.gz -",
         "alnconv: cannot read 'cut.gz': unexpected end of file\n"},
        {"printf '\\037\\213junk' | \"$ALNCONV\" - -",
         "alnconv: cannot read '-': unknown compression method\n"},
        {"printf 'just text\\n' | \"$ALNCONV\" - -",
         "alnconv: cannot tell the format of '-'; name it with --from (msa, msf, nex, phy, fasta "
         "or phylip-relaxed)\n"},
        // Input held whole is a regular file of the data's size, so the readers' bounds hold.
        {"printf '300000000 1\\n' | \"$ALNCONV\" - out.nex",
         "Line 1\n"
         "Corrupt or invalid PHYLIP file: unexpected EOF\n"
         "Failed to read interleaved sequences\n"
         "PHYLIP file is corrupt or invalid\n"
         "Failed to read PHYLIP data for URL: -\n"},
    };
    for (const Failure& failure : cases) {
        expectRun(shell(failure.line), 1, "", failure.err);
        EXPECT_FALSE(exists("out.nex"));
    }
}

// Output well past a pipe's buffer, so that the converter is still writing when the reader
// goes away.
std::string bigFasta() {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += ">sequence" + std::to_string(i) + "\n" + std::string(100, "ACGT"[i % 4]) + "\n";
    return text;
}

// SIGPIPE ends the converter without running any clean-up of its own; the scratch files of
// standard output and of a piped input must be gone all the same.
TEST_F(InputSources, AConverterKilledBySigpipeLeavesNoScratchFile) {
    write("big.fa", bigFasta());
    const std::string lines[] = {
        "(TMPDIR=\"$PWD/tmp\" \"$ALNCONV\" big.fa --to nex -; echo $? >status) | head -c 7",
        "(cat big.fa | TMPDIR=\"$PWD/tmp\" \"$ALNCONV\" - --to nex -; echo $? >status) | head -c 7",
    };
    for (const std::string& line : lines) {
        ASSERT_EQ(shell("rm -rf tmp status && mkdir tmp").status, 0);
        expectRun(shell(line), 0, "#NEXUS\n", "");
        EXPECT_EQ(contents("status"), "141\n") << "alnconv did not die of SIGPIPE: " << line;
        expectRun(shell("ls -A tmp"), 0, "", "");
    }
}

} // namespace
