// What the exported headers promise about threads: separate sources and separate models may
// be used in separate threads at once, reading and writing, with the same results as one
// thread alone. Built and run under ThreadSanitizer by scripts/test, which then reports any
// data race among them.
#include "frame/NexusModelSource.h"
#include "frame/PHYModelSource.h"

#include "io/UnfinishedFiles.h"
#include "support/ExportedSources.h"
#include "support/TempDir.h"

#include "VornModel/Model.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* const examples[] = {"globins.msa", "zent_plants.msf", "five-taxa.nex", "woodland.phy",
                                "woodland-tree.phy"};

// An alignment as text: each sequence's name and residues, one per line; the tree after them.
std::string textOf(const Vorn::AlignModel& model) {
    const auto alignment = model.getAlignment();
    if (!alignment)
        return "(none)\n";
    std::string text;
    for (unsigned i = 0; i < alignment->getDimension(); ++i)
        text += alignment->getSequence(i)->getName() + " " + alignment->getSequence(i)->getData() +
                "\n";
    if (const auto phyData = alignment->getPhyData())
        text += phyData->getTreeString() + "\n";
    return text;
}

// One thread's work, with sources and models of its own: every source's content tests on each
// example, the example read by the source that takes it, written by every writer into the
// folder and read back. The text of everything read.
std::string readAndWriteAll(const std::string& folder) {
    const auto sources = ZentTest::exportedSources();
    std::string text;
    for (const char* example : examples) {
        const std::string path = ZentTest::sourceDir() + "/examples/" + example;
        Vorn::ModelSource* reader = nullptr;
        for (const auto& source : sources) {
            text += std::string(source->getType(path.c_str())) + "\n";
            if (!reader && source->handles(path.c_str()))
                reader = source.get();
        }
        Vorn::AlignModel model(path);
        cmn::OpContext context;
        if (!reader || !reader->retrieve(path.c_str(), model, &context, nullptr))
            return text + "cannot read " + path;
        text += textOf(model);
        for (const auto& writer : sources) {
            const std::string copy = folder + "/copy." + writer->getSupportedFormats()[0].first;
            if (!writer->save(copy.c_str(), model, &context))
                continue;
            Vorn::AlignModel again(copy);
            text += writer->retrieve(copy.c_str(), again, &context, nullptr) ? textOf(again)
                                                                             : "(refused)\n";
        }
    }
    return text;
}

TEST(Concurrency, SeparateSourcesAndModelsInSeparateThreads) {
    ZentTest::TempDir alone;
    const std::string expected = readAndWriteAll(alone.path());
    ASSERT_EQ(expected.find("cannot read"), std::string::npos) << expected;
    constexpr int threadCount = 4;
    std::vector<std::unique_ptr<ZentTest::TempDir>> folders;
    std::vector<std::string> results(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        folders.push_back(std::make_unique<ZentTest::TempDir>());
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 3 && (round == 0 || results[i] == expected); ++round)
                results[i] = readAndWriteAll(folders[i]->path());
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, expected);
}

// Saves into one folder at once, two threads to each target, all through the table of
// unfinished files and each finding the others' new files locked: every file arrives whole
// and nothing is left beside them.
TEST(Concurrency, SavesIntoOneFolderAtOnce) {
    ZentTest::TempDir folder;
    const std::string path = ZentTest::sourceDir() + "/examples/woodland.phy";
    constexpr int threadCount = 8;
    std::vector<std::string> written(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&, i] {
            Zent::PHYModelSource source;
            Vorn::AlignModel model(path);
            if (!source.retrieve(path.c_str(), model, nullptr, nullptr))
                return;
            const std::string target = folder.file("out" + std::to_string(i % 2) + ".nex");
            Zent::NexusModelSource nexus;
            for (int round = 0; round < 20; ++round)
                if (!nexus.save(target.c_str(), model, nullptr))
                    return;
            written[i] = ZentTest::readFile(target);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& text : written) {
        EXPECT_EQ(text.rfind("#NEXUS", 0), 0u);
        EXPECT_EQ(text, written[0]);
    }
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"out0.nex", "out1.nex"}));
}

// A signal handler's removal while other threads register and drop their files, the slots
// reused over and over: free of data races, and no file that was never registered goes.
TEST(Concurrency, RemovalWhileFilesComeAndGo) {
    ZentTest::TempDir folder;
    constexpr int threadCount = 4;
    std::vector<std::string> never;
    for (int i = 0; i < threadCount; ++i)
        never.push_back(folder.write("never" + std::to_string(i), "kept"));
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&, i] {
            const std::string path = folder.file("given" + std::to_string(i));
            for (int round = 0; round < 2000; ++round)
                Zent::UnfinishedFiles::drop(Zent::UnfinishedFiles::add(path.c_str()));
        });
    std::thread remover([&] {
        while (!done.load())
            Zent::UnfinishedFiles::removeAll();
    });
    for (std::thread& thread : threads)
        thread.join();
    done = true;
    remover.join();
    for (const std::string& path : never)
        EXPECT_TRUE(ZentTest::fileExists(path)) << path;
}

} // namespace
