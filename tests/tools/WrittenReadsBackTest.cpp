// Whatever alnconv writes with exit status 0, it reads back with the same number of sequences
// and columns: every pair of input and output formats, over the seeded alignments of the
// round-trip suite made harder (residues of every class the formats treat apart, long names,
// exact duplicates). Run in-process through the converter's own entry point.

#include "RandomAlignment.h"
#include "support/MsaFileWriter.h"
#include "support/TempDir.h"

#include "tools/Conversion.h"
#include "tools/Formats.h"

#include "VornCommon/OpContext.h"
#include "VornModel/Model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t seedsPerPair = 300;

// Residues some formats keep, some map and some refuse.
const std::string oddResidues = "*.~?;[]>x0 \t\x01\x7f\xe9";

struct Shape {
    std::size_t count = 0;
    std::size_t columns = 0;
};

// The alignment of the seed, with odd residues in one in three and a long, repeated or
// control-character name now and then.
ZentTest::AlignmentSpec hardAlignment(std::uint32_t seed) {
    static const ZentTest::Kind kinds[] = {ZentTest::Kind::DNA, ZentTest::Kind::RNA,
                                           ZentTest::Kind::Protein};
    ZentTest::AlignmentSpec spec = ZentTest::randomAlignment(seed, kinds[seed % 3]);
    std::mt19937 draw(seed);
    if (seed % 3 == 0)
        for (std::string& row : spec.rows)
            for (char& c : row)
                if (draw() % 40 == 0)
                    c = oddResidues[draw() % oddResidues.size()];
    for (std::size_t i = 0; i < spec.names.size(); ++i) {
        if (draw() % 10 == 0)
            spec.names[i] += std::string(40 + draw() % 200, 'L');
        if (draw() % 20 == 0)
            spec.names[i].insert(draw() % (spec.names[i].size() + 1), 1,
                                 "\n\r\t\x01\x7f\xe9"[draw() % 6]);
        if (i > 0 && draw() % 10 == 0)
            spec.names[i] = spec.names[i - 1];
    }
    return spec;
}

std::int32_t nativeType(ZentTest::Kind kind) {
    return kind == ZentTest::Kind::Protein ? 1 : kind == ZentTest::Kind::DNA ? 2 : 3;
}

struct Converted {
    int status = -1;
    std::string err;
};

Converted convert(const char* input, const Alnconv::Format& from, const std::string& output,
                  const Alnconv::Format& to) {
    Alnconv::Request request;
    request.input = input;
    request.output = output.c_str();
    request.from = &from;
    request.to = &to;
    // The output of one pair is the scratch file of the next.
    request.force = true;
    std::FILE* err = std::tmpfile();
    Converted result;
    result.status = Alnconv::run(request, stdout, err);
    std::rewind(err);
    char block[4096];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, err)) > 0)
        result.err.append(block, got);
    std::fclose(err);
    return result;
}

bool readShape(const std::string& path, const Alnconv::Format& format, Shape& shape) {
    Vorn::AlignModel model(path.c_str());
    cmn::OpContext context;
    if (!format.source.retrieve(path.c_str(), model, &context, nullptr))
        return false;
    if (!model.getAlignment())
        return false;
    shape.count = model.getAlignment()->getDimension();
    shape.columns = model.getAlignment()->getLength();
    return true;
}

// What the converter may say of a file it refuses to write: the residue it cannot hold.
bool isRefusal(const Converted& converted) {
    return converted.status == 1 && converted.err.rfind("alnconv: cannot write '", 0) == 0;
}

class WrittenReadsBack : public ::testing::Test {
protected:
    // The seed's alignment as a native file, the one input that holds any byte.
    std::string nativeInput(std::uint32_t seed, Shape& shape) const {
        ZentTest::AlignmentSpec spec = hardAlignment(seed);
        ZentTest::MsaFileWriter::alignment(spec.names, spec.rows, nativeType(spec.kind))
            .write(dir, "in.msa");
        readShape(dir.file("in.msa"), *Alnconv::formatNamed("msa"), shape);
        return dir.file("in.msa");
    }

    ZentTest::TempDir dir;
};

TEST_F(WrittenReadsBack, EveryPairOfFormats) {
    const Alnconv::Format& native = *Alnconv::formatNamed("msa");
    std::vector<const Alnconv::Format*> writable;
    for (const Alnconv::Format& format : Alnconv::formats())
        if (format.writable)
            writable.push_back(&format);
    std::vector<const Alnconv::Format*> inputs{&native};
    inputs.insert(inputs.end(), writable.begin(), writable.end());
    std::size_t written = 0;
    std::size_t refused = 0;
    for (std::uint32_t seed = 1; seed <= seedsPerPair; ++seed) {
        Shape nativeShape;
        const std::string base = nativeInput(seed, nativeShape);
        for (const Alnconv::Format* from : inputs) {
            std::string input = base;
            Shape shape = nativeShape;
            if (from != &native) {
                input = dir.file(std::string("in.") + from->name);
                Converted made = convert(base.c_str(), native, input, *from);
                if (made.status != 0) {
                    ASSERT_TRUE(isRefusal(made))
                        << "seed " << seed << " to " << from->name << ": " << made.err;
                    ++refused;
                    continue;
                }
                ASSERT_TRUE(readShape(input, *from, shape))
                    << "seed " << seed << ": " << from->name << " does not read back";
                ASSERT_EQ(shape.count, nativeShape.count) << "seed " << seed << " " << from->name;
                ASSERT_EQ(shape.columns, nativeShape.columns)
                    << "seed " << seed << " " << from->name;
            }
            for (const Alnconv::Format* to : writable) {
                const std::string output = dir.file(std::string("out.") + to->name);
                Converted converted = convert(input.c_str(), *from, output, *to);
                const std::string pair =
                    "seed " + std::to_string(seed) + ", " + from->name + " to " + to->name;
                if (converted.status != 0) {
                    ASSERT_TRUE(isRefusal(converted)) << pair << ": " << converted.err;
                    ++refused;
                    continue;
                }
                Shape back;
                ASSERT_TRUE(readShape(output, *to, back)) << pair << " does not read back";
                EXPECT_EQ(back.count, shape.count) << pair;
                EXPECT_EQ(back.columns, shape.columns) << pair;
                ++written;
            }
        }
    }
    // The odd residues are in one alignment of three, and only PHYLIP and NEXUS refuse most.
    EXPECT_GT(written, refused * 3) << written << " written, " << refused << " refused";
}

} // namespace
