// alnconv's compressed input and output: gzip, bzip2, xz and zstd as their own tools make
// and read them, known by their magic bytes; streams cut short or failing their check fail,
// also past what the reader takes; and formats recognised past the first MiB.

#include "RunAlnconv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ZentTest::expectRun;
using ZentTest::Result;

struct Tool {
    const char* extension;
    const char* compress; // writes its standard input compressed to standard output
};

const Tool tools[] = {
    {"gz", "gzip -c"}, {"bz2", "bzip2 -c"}, {"xz", "xz -c"}, {"zst", "zstd -q -c"}};

const char* const fasta = ">Alpha\nMKVLA-GHEW\n>Beta\nMKV-AQGHEW\n>Gamma\nMRVLAQGH-W\n";

class Compressed : public ZentTest::AlnconvTest {};

// Read under its own name, under one that tells nothing and from a pipe; written under a
// name with the extension, the tool reads back what the plain output holds.
TEST_F(Compressed, EveryCompressionReadsAndWritesAsThePlainFile) {
    write("in.fa", fasta);
    ASSERT_EQ(run({"in.fa", "in.nex"}).status, 0);
    const Result plain = run({"in.nex", "-"});
    ASSERT_EQ(plain.status, 0);
    for (const Tool& tool : tools) {
        const std::string packed = std::string("in.nex.") + tool.extension;
        const std::string compress = tool.compress;
        const std::string ways[] = {
            compress + " in.nex >" + packed + " && \"$ALNCONV\" " + packed + " -",
            compress + " in.nex >blob && \"$ALNCONV\" blob -",
            compress + " in.nex | \"$ALNCONV\" - -",
            // Members or frames one after another read as one stream, as the tools read them.
            "head -c 40 in.nex | " + compress + " >two && tail -c +41 in.nex | " + compress +
                " >>two && \"$ALNCONV\" two -",
        };
        for (const std::string& way : ways)
            expectRun(shell(way), 0, plain.out, "");
        const std::string out = std::string("out.phy.") + tool.extension;
        expectRun(run({"in.fa", out}), 0, "", "");
        ASSERT_EQ(run({"in.fa", "plain.phy"}).status, 0);
        expectRun(shell(compress + " -d <" + out), 0, contents("plain.phy"), "");
    }
}

// Some 2.4 MB of PHYLIP: ten data sets, of which the reader takes the first, longer than
// what the converter holds, so that it reaches the reader through a pipe.
std::string replicates() {
    std::string one = "2 60000\n";
    unsigned state = 7;
    for (const char* name : {"Alpha     ", "Beta      "}) {
        one += name;
        for (int i = 0; i < 60000; ++i) {
            state = state * 1103515245u + 12345u;
            one += "ACGT"[(state >> 16) % 4];
        }
        one += "\n";
    }
    std::string all;
    for (int i = 0; i < 10; ++i)
        all += one;
    return all;
}

struct Broken {
    std::string line;
    std::string err;
};

// A stream cut short, or whose check fails, fails as such, whatever the reader made of the
// part that came: cut within the first data set, after it (where the reader has stopped),
// and a gzip stream whose stored CRC is wrong.
TEST_F(Compressed, ACutOrCorruptStreamFailsAlsoPastWhatTheReaderTakes) {
    write("sets.phy", replicates());
    const Result whole = run({"sets.phy", "-"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    for (const Tool& tool : tools) {
        const std::string compress = tool.compress;
        ASSERT_EQ(shell(compress + " sets.phy >sets.packed").status, 0);
        expectRun(shell("\"$ALNCONV\" --from phy sets.packed -"), 0, whole.out, "");
        for (const char* keep : {"20000", "$(($(stat -c %s sets.packed) / 2))"}) {
            const Broken cut{"head -c " + std::string(keep) +
                                 " sets.packed >cut && \"$ALNCONV\" --from phy cut out.nex",
                             "alnconv: cannot read 'cut': unexpected end of file\n"};
            expectRun(shell(cut.line), 1, "", cut.err);
            EXPECT_FALSE(exists("out.nex")) << tool.extension;
        }
    }
    // The CRC is the trailer's first four bytes: the reader has long stopped when they come.
    const std::string flip = "gzip -c sets.phy >bad.gz && size=$(stat -c %s bad.gz) && "
                             "printf '\\377' | dd of=bad.gz bs=1 seek=$((size - 8)) "
                             "conv=notrunc status=none && \"$ALNCONV\" --from phy bad.gz out.nex";
    expectRun(shell(flip), 1, "", "alnconv: cannot read 'bad.gz': incorrect data check\n");
    EXPECT_FALSE(exists("out.nex"));
}

// What the first MiB does not decide is looked for further: an MSF header of 25,000 names
// and a 1.6 MB tree ahead of a PHYLIP header, from standard input, compressed and from a
// path whose name tells nothing.
TEST_F(Compressed, AFormatShownOnlyPastTheFirstMibIsRecognised) {
    std::string many;
    std::string tree = "(";
    std::string phylip;
    for (int i = 0; i < 25000; ++i) {
        const std::string name = "sequence" + std::to_string(i);
        many += ">" + name + "\nACGT\n";
        const std::string leaf = "s" + std::to_string(i);
        tree += (i ? "," : "") + leaf + ":0." + std::string(60, '1');
        phylip += (leaf + "          ").substr(0, 10) + "ACGT\n";
    }
    write("many.fa", many);
    ASSERT_EQ(run({"many.fa", "many.msf"}).status, 0);
    write("tree.phy", tree + ");\n25000 4\n" + phylip);
    ASSERT_GT(tree.size(), std::size_t(1600000));
    for (const char* file : {"many.msf", "tree.phy"}) {
        const Result byPath = run({"-q", file, "-"});
        ASSERT_EQ(byPath.status, 0) << file << ": " << byPath.err;
        const std::string name = file;
        const std::string ways[] = {
            "\"$ALNCONV\" -q - - <" + name,
            "gzip -c " + name + " | \"$ALNCONV\" -q - -",
            "cp " + name + " data && \"$ALNCONV\" -q data -",
        };
        for (const std::string& way : ways)
            expectRun(shell(way), 0, byPath.out, "");
    }
}

} // namespace
