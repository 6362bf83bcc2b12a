// The analysis chain on the limit frame, run as a user runs it (the four programs as processes
// handing over to one another, ending with the hand-over to MENU), writes every result file
// and every byte of its screen exactly as the programs did before they were made faster: the
// sizes and hashes in analysis/tests/data/limit-frame-results.txt were taken from that build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/config.h"
#include "fixtures/frame_builder.h"
#include "fixtures/program_runs.h"
#include "testkit/test_data.h"

namespace kaldex::test {
namespace {

namespace fs = std::filesystem;

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3u;
    }
    return h;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LimitFrame, TheChainWritesTheFilesAndTheScreenItWroteBefore) {
    const char* bin = std::getenv("KALDEX_BIN");
    ASSERT_NE(bin, nullptr);
    ProjectFolder folder;
    // Every case flag set, as the benchmark runs it.
    folder.write("KALDEX.INF", delivered_config('B', 1));
    const Config cfg = folder.config();
    frames::write_project(cfg, frames::limit_frame(cfg));
    const fs::path programs = bench::program_folder(
        folder.root() / "programs", bin, {"KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08"}, {"MENU"},
        fs::path(bin) / "kaldex_bench_stand_in");
    const fs::path screen = folder.root() / "screen.txt";
    ASSERT_EQ(bench::run_process(programs / "KALDEXMX", folder.root(), {}, screen).exit_status, 0);

    std::istringstream expected(source_data("analysis/tests/data/limit-frame-results.txt"));
    std::string line;
    int compared = 0;
    while (std::getline(expected, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, hash;
        std::size_t size = 0;
        fields >> name >> size >> hash;
        SCOPED_TRACE(name);
        const std::string bytes = contents(name == "SCREEN" ? screen : folder.root() / "B" / name);
        EXPECT_EQ(bytes.size(), size);
        char actual[17];
        std::snprintf(actual, sizeof actual, "%016llx",
                      static_cast<unsigned long long>(fnv1a(bytes)));
        EXPECT_EQ(std::string(actual), hash);
        ++compared;
    }
    EXPECT_EQ(compared, 15);  // BANDFACT.DAT, VECINDEX.DAT, six EMPO.DAT and SOLU.DAT, screen
}

}  // namespace
}  // namespace kaldex::test
