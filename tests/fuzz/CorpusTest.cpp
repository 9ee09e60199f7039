/*
 * Replays the kept corpus of each fuzz target as GoogleTest cases, without a fuzzer. The target
 * list expands into a table of names and functions, and the suite runs once per row, whose name
 * picks the corpus folder and labels the case. All inputs run in this process, so the world made
 * by the first one serves the rest.
 */
#include "fuzz/FuzzTargets.h"

#include "Engine/Core/FileUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Target {
    const char* Name;
    int (*Entry)(const uint8_t*, size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

// Every file ever kept for the target, found inputs and crash inputs alike, still goes through.
TEST_P(FuzzCorpus, EveryFileGoesThroughTheTarget) {
    const Target& target = GetParam();
    const std::filesystem::path dir = std::filesystem::path(TIDEWOLD_FUZZ_CORPUS_DIR) / target.Name;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified; sorting makes runs repeatable, which matters because targets
    // share state.
    std::sort(files.begin(), files.end());
    // Without this, an empty folder would pass with nothing run.
    ASSERT_FALSE(files.empty()) << "no corpus in " << dir;

    for (const auto& file : files) {
        // A crash ends the whole program before any message: the last line names its file.
        std::fprintf(stderr, "fuzz corpus: %s\n", file.c_str());
        std::fflush(stderr);
        auto bytes = Engine::FileUtil::ReadAll(file.string());
        ASSERT_TRUE(bytes.has_value()) << file;
        try {
            EXPECT_EQ(target.Entry(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), 0)
                << file;
        } catch (const std::exception& e) {
            ADD_FAILURE() << file << ": an exception got out of the target: " << e.what();
        }
    }
}

// Mail, for one, becomes Target{"Mail", &TidewoldFuzz::FuzzMail}, with the trailing comma
// separating the rows.
#define TIDEWOLD_FUZZ_ENTRY(name) Target{#name, &TidewoldFuzz::Fuzz##name},
const Target kTargets[] = {TIDEWOLD_FUZZ_TARGETS(TIDEWOLD_FUZZ_ENTRY)};
#undef TIDEWOLD_FUZZ_ENTRY

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
