#include "common/file_set.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/loads.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

using test::ProjectFolder;

int files_in(const std::filesystem::path& folder) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

TEST(FileSet, CommitMakesEveryChangeAndLeavesNothingBehind) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "old geometry");
    p.write("B/DEADLOAD.DAT", "old loads");
    p.write("B/BANDFACT.DAT", "factor");
    {
        FileSet set(c);
        set.replace(project_file(c, "GEOMETRY.DAT"), "new geometry");
        set.empty(case_file(c, 1, "LOAD.DAT"));
        set.remove(project_file(c, "BANDFACT.DAT"));
        EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "old geometry");  // nothing changes before commit
        set.commit();
    }
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "new geometry");
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), "");
    EXPECT_FALSE(p.exists("B/BANDFACT.DAT"));
    EXPECT_EQ(files_in(p.root() / "B"), 2);
}

TEST(FileSet, AbandonedSetLeavesTheTargetsAndRemovesItsScratchFiles) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "old");
    {
        FileSet set(c);
        set.replace(project_file(c, "GEOMETRY.DAT"), "new");
    }
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "old");
    EXPECT_EQ(files_in(p.root() / "B"), 1);
}

TEST(FileSet, AnInterruptedCommitIsFinishedAtTheNextStart) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "old geometry");
    p.write("B/DEADLOAD.DAT", "old loads");
    // The state a stop leaves after the journal and the first rename: the geometry is new, the
    // loads' scratch file still waits.
    p.write("B/.DEADLOAD.DAT.1.new", "new loads");
    p.write("B/GEOMETRY.DAT", "new geometry");
    p.write("B/COMMIT.JNL",
            "REPLACE .GEOMETRY.DAT.1.new GEOMETRY.DAT\n"
            "REPLACE .DEADLOAD.DAT.1.new DEADLOAD.DAT\n"
            "DELETE BANDFACT.DAT\n");
    finish_interrupted_commit(c);
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "new geometry");
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), "new loads");
    EXPECT_FALSE(p.exists("B/COMMIT.JNL"));
    p.write("B/.GEOMETRY.DAT.77.tmp", "a save cut short before its journal");
    finish_interrupted_commit(c);  // nothing left to do but the litter
    EXPECT_FALSE(p.exists("B/.GEOMETRY.DAT.77.tmp"));
    EXPECT_EQ(files_in(p.root() / "B"), 2);
}

TEST(FileSet, ADamagedJournalIsRefusedAndNamesOnlyDriveFiles) {
    ProjectFolder p;
    Config c = p.config();
    for (const char* bad :
         {"REPLACE ../../x GEOMETRY.DAT\n", "MOVE A B\n", "REPLACE A\n", "DELETE /etc/passwd\n"}) {
        p.write("B/COMMIT.JNL", bad);
        try {
            finish_interrupted_commit(c);
            ADD_FAILURE() << bad;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("B:COMMIT.JNL: damaged"), std::string::npos);
        }
    }
    FileSet set(c);
    EXPECT_THROW(set.replace(ProjectFile{p.root() / "C" / "GEOMETRY.DAT", "C:GEOMETRY.DAT"}, "x"),
                 std::invalid_argument);
    EXPECT_THROW(set.remove(ProjectFile{p.root().parent_path() / "EQUIV.DAT", "EQUIV.DAT"}),
                 std::invalid_argument);
}

// EQUIV.DAT, in the project root, is derived from the loads on the drive and changes with them.
TEST(FileSet, FilesOfTheProjectRootChangeWithThoseOfTheDrive) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/DEADSOLU.DAT", "old results");
    p.write("EQUIV.DAT", "old equivalent loads");
    {
        FileSet set(c);
        set.empty(case_file(c, 1, "SOLU.DAT"));
        set.empty(local_file(c, "EQUIV.DAT"));
        EXPECT_EQ(p.read("EQUIV.DAT"), "old equivalent loads");
        set.commit();
    }
    EXPECT_EQ(p.read("B/DEADSOLU.DAT"), "");
    EXPECT_EQ(p.read("EQUIV.DAT"), "");
    for (auto& e : std::filesystem::directory_iterator(p.root())) {
        EXPECT_FALSE(e.path().filename().string().starts_with(".")) << e.path();
    }

    // Stopped after the journal, before the root file's rename: the next start finishes it.
    p.write(".EQUIV.DAT.5.new", "new equivalent loads");
    p.write("B/COMMIT.JNL", "REPLACE ../.EQUIV.DAT.5.new ../EQUIV.DAT\n");
    finish_interrupted_commit(c);
    EXPECT_EQ(p.read("EQUIV.DAT"), "new equivalent loads");
    EXPECT_FALSE(p.exists(".EQUIV.DAT.5.new"));
    EXPECT_FALSE(p.exists("B/COMMIT.JNL"));
    for (const char* bad : {"DELETE ../../EQUIV.DAT\n", "DELETE ../B/../x\n", "DELETE ../..\n"}) {
        p.write("B/COMMIT.JNL", bad);
        EXPECT_THROW(finish_interrupted_commit(c), DataError) << bad;
    }
}

TEST(FileSet, LoadFileAndPointFileTakeEffectTogether) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/DEADLOAD.DAT", "old");
    p.write("B/DEADPUNT.DAT", "old list");
    {
        FileSet set(c);
        LoadFileWriter w(case_file(c, 1, "LOAD.DAT"), case_file(c, 1, "LOAD.BAK"));
        w.append(" 0  1  1 ");
        w.close_into(set);
        set.replace(case_file(c, 1, "PUNT.DAT"), point_file_text({}));
        EXPECT_EQ(p.read("B/DEADLOAD.DAT"), "old");
        set.commit();
    }
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), " 0  1  1 ");
    EXPECT_EQ(p.read("B/DEADPUNT.DAT"), " 0 \n");
    EXPECT_FALSE(p.exists("B/DEADLOAD.BAK"));
}

}  // namespace
}  // namespace kaldex
