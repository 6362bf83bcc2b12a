/*
 * Exercises drive-qualified names, creation, replacement and deletion of project files, and binary
 * records of fixed length, on real files in a temporary project. Each test gets a Config from its
 * ProjectFolder, turns it into ProjectFile values and passes those to the file functions. Errors
 * are reported by display name while the checks on disk use the path, so the two have to stay in
 * step.
 */
#include "common/files.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

TEST(Files, NamesCarryTheDriveAndTheCaseCode) {
    ProjectFolder p(1, 'C');
    Config c = p.config();
    ProjectFile f = case_file(c, 2, "PUNT.DAT");
    EXPECT_EQ(f.display, "C:LIVEPUNT.DAT");
    EXPECT_EQ(f.path, p.root() / "C" / "LIVEPUNT.DAT");
    EXPECT_EQ(project_file(c, "GEOMETRY.DAT").display, "C:GEOMETRY.DAT");
    EXPECT_EQ(local_file(c, "EQUIV.DAT").path, p.root() / "EQUIV.DAT");
}

TEST(Files, EmptyingCreatesTheDriveFolderAndDeletingNeverFails) {
    ProjectFolder p;
    Config c = p.config();
    ProjectFile f = case_file(c, 1, "LOAD.DAT");
    EXPECT_TRUE(empty_or_missing(f));
    p.write("B/DEADLOAD.DAT", "x");
    EXPECT_FALSE(empty_or_missing(f));
    empty_file(f);
    EXPECT_TRUE(std::filesystem::exists(f.path));
    EXPECT_TRUE(empty_or_missing(f));
    delete_file(f);
    delete_file(f);  // missing: no fault
    EXPECT_FALSE(std::filesystem::exists(f.path));
    EXPECT_THROW(read_file(f), DataError);
}

TEST(Files, ReplaceLeavesNoScratchBehind) {
    ProjectFolder p;
    Config c = p.config();
    ProjectFile f = project_file(c, "GEOMETRY.DAT");
    replace_file(f, "old");
    replace_file(f, "new contents");
    EXPECT_EQ(read_file(f), "new contents");
    int entries = 0;
    // Counts the whole folder because the scratch file's name is not part of the contract;
    // anything left beside the target makes the count 2.
    for (auto& e : std::filesystem::directory_iterator(f.path.parent_path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(RecordFile, RunsOfRecordsAndZerosPastTheEnd) {
    ProjectFolder p;
    Config c = p.config();
    ProjectFile f = project_file(c, "BANDFACT.DAT");
    {
        // The inner block closes the file before its size is taken. Four floats are 16 bytes, so
        // with 8-byte records the write at record 2 fills records 2 and 3, and the file is 24
        // bytes with record 1 reading as zeros.
        RecordFile r(f, 8);
        const float row[4] = {4, 0.5f, 2, 0};
        r.write_floats(2, row);
        EXPECT_EQ(r.records(), 3);
        float back[6];
        r.read_floats(1, back);
        EXPECT_EQ(back[0], 0);
        EXPECT_EQ(back[2], 4);
        EXPECT_EQ(back[3], 0.5f);
        EXPECT_EQ(back[5], 0);
    }
    EXPECT_EQ(std::filesystem::file_size(f.path), 24u);
    EXPECT_THROW(RecordFile(project_file(c, "NONE.DAT"), 4, RecordFile::Mode::read_only),
                 DataError);
}

}  // namespace
}  // namespace kaldex
