// kaldex_setup: a fresh folder gets the delivered configuration, the example project and
// envelope data; a folder already in use is left alone.
#include "menu/setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "common/config.h"
#include "common/envelope_files.h"
#include "testkit/test_data.h"

namespace kaldex::menu {
namespace {

namespace fs = std::filesystem;

using test::file_bytes;

void write(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

class SetupFolder : public ::testing::Test {
  protected:
    SetupFolder() {
        std::random_device rd;
        base_ = fs::temp_directory_path() / ("kaldex-setup-" + std::to_string(rd()));
        folder_ = base_ / "new" / "work";  // two levels that do not exist yet
    }
    ~SetupFolder() override { fs::remove_all(base_); }
    fs::path base_, folder_;
};

TEST_F(SetupFolder, AFreshFolderGetsTheConfigurationAndTheExample) {
    set_up_folder(folder_);
    EXPECT_EQ(file_bytes(folder_ / "KALDEX.INF"), delivered_config());
    // The files built into the tool are those of the source tree, byte for byte.
    const fs::path source = fs::path(KALDEX_SOURCE_DIR) / "menu" / "example";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(source / "B")) {
        std::string name = "B/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(folder_ / name));
        EXPECT_EQ(file_bytes(folder_ / name), file_bytes(entry.path()));
        ++count;
    }
    EXPECT_EQ(count, static_cast<int>(example_files().size()));
    EXPECT_EQ(count, 2 + 6 * 4);  // GEOMETRY.DAT, VECINDEX.DAT and four files per case
    EXPECT_FALSE(fs::exists(folder_ / "B" / "BANDFACT.DAT"));

    Config cfg;
    cfg.root = folder_;
    EnvelopeData d = read_envelope_data(cfg);
    EXPECT_EQ(d.fc, 210);
    EXPECT_EQ(d.fy, 4200);
    EXPECT_EQ(d.mode, 'D');
    EXPECT_EQ(read_envelope_record(cfg, 2), (EnvelopeRecord{1.4f, 1.7f, 0, 0, 0, 0}));
    EXPECT_EQ(read_envelope_record(cfg, 7), EnvelopeRecord{});
    EXPECT_EQ(fs::file_size(folder_ / "ENVELOPE.INF"), 32u * 24);
}

TEST_F(SetupFolder, AFolderWithAConfigurationIsNotTouched) {
    write(folder_ / "KALDEX.INF", "mine");
    write(folder_ / "B" / "GEOMETRY.DAT", "MY FRAME\n");
    EXPECT_NE(set_up_folder(folder_).find("nothing changed"), std::string::npos);
    EXPECT_EQ(file_bytes(folder_ / "KALDEX.INF"), "mine");
    EXPECT_EQ(file_bytes(folder_ / "B" / "GEOMETRY.DAT"), "MY FRAME\n");
    EXPECT_FALSE(fs::exists(folder_ / "B" / "DEADLOAD.DAT"));
    EXPECT_FALSE(fs::exists(folder_ / "ENVELOPE.INF"));
}

TEST_F(SetupFolder, AProjectOnDriveBAndEnvelopeDataAreKept) {
    // A folder whose configuration was lost: the user's project and envelope data stay.
    write(folder_ / "B" / "GEOMETRY.DAT", "MY FRAME\n");
    write(folder_ / "ENVELOPE.INF", std::string(24, 'x'));
    EXPECT_NE(set_up_folder(folder_).find("example not copied"), std::string::npos);
    EXPECT_EQ(file_bytes(folder_ / "B" / "GEOMETRY.DAT"), "MY FRAME\n");
    EXPECT_FALSE(fs::exists(folder_ / "B" / "DEADLOAD.DAT"));
    EXPECT_EQ(file_bytes(folder_ / "ENVELOPE.INF"), std::string(24, 'x'));
    EXPECT_EQ(file_bytes(folder_ / "KALDEX.INF"), delivered_config());
}

}  // namespace
}  // namespace kaldex::menu
