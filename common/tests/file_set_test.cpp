#include "common/file_set.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "common/content_sum.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/loads.h"
#include "common/project_files.h"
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

// A target that cannot be saved (a folder of its name, a folder that cannot be written) refuses
// the whole set before the journal: nothing changes and nothing is left for the next start.
TEST(FileSet, ASetWithATargetThatCannotBeSavedIsRefusedWhole) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "old geometry");
    std::filesystem::create_directories(p.root() / "B" / "LIVEEMPO.DAT");
    try {
        FileSet set(c);
        set.replace(project_file(c, "GEOMETRY.DAT"), "new geometry");
        set.replace(case_file(c, 2, "EMPO.DAT"), "new actions");
        set.commit();
        ADD_FAILURE() << "the set was saved";
    } catch (const WriteError& e) {
        EXPECT_STREQ(e.what(),
                     "B:LIVEEMPO.DAT: cannot save: a folder has its name; nothing was saved");
    }
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "old geometry");
    EXPECT_FALSE(p.exists("B/COMMIT.JNL"));
    EXPECT_EQ(files_in(p.root() / "B"), 2);
    finish_interrupted_commit(c);  // the next program starts as usual
}

std::string journal_line(const std::string& scratch, const std::string& target,
                         const std::string& contents) {
    const SavedContents saved = saved_contents(contents);
    char sum[17];
    std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(saved.sum));
    return "REPLACE " + scratch + " " + target + " " + std::to_string(saved.size) + " " + sum +
           "\n";
}

// A new file that is neither waiting nor in its place (another program swept it) stops the
// replay before any change: the journal stays, and every program says what is missing.
TEST(FileSet, AReplayMissingANewFileKeepsTheJournalAndChangesNothing) {
    ProjectFolder p;
    Config c = p.config();
    p.write("B/GEOMETRY.DAT", "new geometry");  // renamed before the stop
    p.write("B/DEADLOAD.DAT", "old loads");
    p.write("B/.DEADPUNT.DAT.7.2.new", "new list");
    const std::string journal =
        journal_line(".GEOMETRY.DAT.7.1.new", "GEOMETRY.DAT", "new geometry") +
        journal_line(".DEADPUNT.DAT.7.2.new", "DEADPUNT.DAT", "new list") +
        journal_line(".DEADLOAD.DAT.7.3.new", "DEADLOAD.DAT", "new loads");
    p.write("B/COMMIT.JNL", journal);
    try {
        finish_interrupted_commit(c);
        ADD_FAILURE() << "the replay went on";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(),
                     "B:COMMIT.JNL: cannot finish the unfinished save: the new B:DEADLOAD.DAT is "
                     "missing (the journal is kept)");
    }
    EXPECT_EQ(p.read("B/COMMIT.JNL"), journal);
    EXPECT_TRUE(p.exists("B/.DEADPUNT.DAT.7.2.new"));
    EXPECT_FALSE(p.exists("B/DEADPUNT.DAT"));
    // Once the lost file is back, the set is finished whole.
    p.write("B/.DEADLOAD.DAT.7.3.new", "new loads");
    finish_interrupted_commit(c);
    EXPECT_EQ(p.read("B/DEADLOAD.DAT"), "new loads");
    EXPECT_EQ(p.read("B/DEADPUNT.DAT"), "new list");
    EXPECT_FALSE(p.exists("B/COMMIT.JNL"));
}

// The start-up sweep removes the scratch files of programs no longer running, on the drive and
// in the project root, and leaves those of a live program and the user's own hidden files.
TEST(FileSet, TheSweepTakesOnlyScratchFilesOfNoLiveProgram) {
    ProjectFolder p;
    Config c = p.config();
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string live = std::to_string(::getpid()), dead = std::to_string(child);
    struct Case {
        std::string file;
        bool kept;
    };
    const Case cases[] = {
        {"B/.GEOMETRY.DAT." + live + ".1.new", true},
        {"B/.GEOMETRY.DAT." + dead + ".1.new", false},
        {"B/.DEADLOAD.DAT.1234567.tmp", false},  // an older version's random name
        {".EQUIV.DAT." + dead + ".4.tmp", false},
        {".KALDEX.INF." + dead + ".2.tmp", false},
        {".KALDEX.INF." + live + ".2.tmp", true},
        {".notes.tmp", true},
        {"B/.hidden", true},
    };
    for (const Case& k : cases) p.write(k.file, "x");
    finish_interrupted_commit(c);
    for (const Case& k : cases) EXPECT_EQ(p.exists(k.file), k.kept) << k.file;
}

// A derived file that a power cut left full of zeros or cut short is reported as damaged when
// read, never taken for valid values; one changed by other means reads as it is.
TEST(FileSet, ZeroedAndCutDerivedFilesAreReportedAsDamaged) {
    ProjectFolder p;
    Config c = p.config();
    const std::string solution(120, '\x41');
    {
        FileSet set(c);
        set.replace(solu_file(c, 1), solution);
        set.replace(band_factor_file(c), std::string(64, '\x7f'));
        set.commit();
    }
    EXPECT_EQ(read_file(solu_file(c, 1)), solution);
    const std::string damage[] = {std::string(120, '\0'), solution.substr(0, 100),
                                  solution + solution};
    for (const std::string& bytes : damage) {
        p.write("B/DEADSOLU.DAT", bytes);
        try {
            RecordFile in(solu_file(c, 1), 40, RecordFile::Mode::read_only);
            ADD_FAILURE() << bytes.size();
        } catch (const DataError& e) {
            EXPECT_STREQ(e.what(), "B:DEADSOLU.DAT: damaged file (not as the analysis saved it)");
        }
        EXPECT_THROW(read_file(solu_file(c, 1)), DataError);
    }
    RecordFile(band_factor_file(c), 4, RecordFile::Mode::read_only);  // untouched: reads
    replace_file(solu_file(c, 1), "other");
    EXPECT_EQ(read_file(solu_file(c, 1)), "other");
}

// A recorded file read by a random-access reader is summed in runs as it is read: the sum of
// the pieces is the sum of the whole wherever they end, and a change past the first run is seen.
TEST(FileSet, ALongDerivedFileIsCheckedWhole) {
    std::string bytes(200003, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    for (std::size_t piece : {1u, 3u, 8u, 13u, 65536u}) {
        ContentSum sum(bytes.size());
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            sum.add(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(sum.value(), content_sum(bytes)) << piece;
    }
    ProjectFolder p;
    Config c = p.config();
    {
        FileSet set(c);
        set.replace(band_factor_file(c), bytes);
        set.commit();
    }
    RecordFile(band_factor_file(c), 4, RecordFile::Mode::read_only);
    bytes[150001] ^= 1;
    p.write("B/BANDFACT.DAT", bytes);
    EXPECT_THROW(RecordFile(band_factor_file(c), 4, RecordFile::Mode::read_only), DataError);
}

// What a power cut may leave of a set of derived files, which is not flushed: each case reads
// as damaged (or, for a set that cannot be finished, as not analysed), never as valid values.
TEST(DerivedSet, WhatAPowerCutLeavesIsNeverReadAsValid) {
    struct Case {
        const char* what;
        void (*after_cut)(ProjectFolder&);
        const char* solu;  // what reading B:DEADSOLU.DAT gives: its contents, "damaged", "missing"
    };
    const Case cases[] = {
        {"nothing lost", [](ProjectFolder&) {}, "new results"},
        {"zeroed", [](ProjectFolder& f) { f.write("B/DEADSOLU.DAT", std::string(11, '\0')); },
         "damaged"},
        {"cut short", [](ProjectFolder& f) { f.write("B/DEADSOLU.DAT", "new re"); }, "damaged"},
        {"another run's file", [](ProjectFolder& f) { f.write("B/DEADSOLU.DAT", "old results"); },
         "damaged"},
        {"record zeroed", [](ProjectFolder& f) { f.write("B/DERIVED.SUM", std::string(80, '\0')); },
         "damaged"},
        {"record empty", [](ProjectFolder& f) { f.write("B/DERIVED.SUM", ""); }, "damaged"},
        {"record cut",
         [](ProjectFolder& f) {
             const std::string r = f.read("B/DERIVED.SUM");
             f.write("B/DERIVED.SUM", r.substr(0, r.find("END")));
         },
         "damaged"},
        // Journal and renames on disk, the new file's data lost: the set is dropped.
        {"journal left, new file zeroed",
         [](ProjectFolder& f) {
             f.write("B/.DEADSOLU.DAT.9.1.new", std::string(11, '\0'));
             f.write("B/COMMIT.JNL",
                     journal_line(".DEADSOLU.DAT.9.1.new", "DEADSOLU.DAT", "newer result"));
         },
         "missing"},
        // Stopped between the swap into place and the removal of the old contents.
        {"stopped after a swap",
         [](ProjectFolder& f) {
             f.write("B/.DEADSOLU.DAT.9.1.new", "old results");
             f.write("B/COMMIT.JNL",
                     journal_line(".DEADSOLU.DAT.9.1.new", "DEADSOLU.DAT", "new results"));
         },
         "new results"},
        // The journal's own data lost: it goes, and the record judges the files.
        {"journal zeroed",
         [](ProjectFolder& f) {
             f.write("B/DEADSOLU.DAT", std::string(11, '\0'));
             f.write("B/COMMIT.JNL", std::string(120, '\0'));
         },
         "damaged"},
        {"journal empty", [](ProjectFolder& f) { f.write("B/COMMIT.JNL", ""); }, "new results"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ProjectFolder p;
        Config c = p.config();
        p.write("B/DEADSOLU.DAT", "old results");
        {
            FileSet set(c);
            set.replace(case_file(c, 1, "SOLU.DAT"), "new results");
            set.commit();
        }
        k.after_cut(p);
        finish_interrupted_commit(c);  // the next program's start-up never stops on it
        EXPECT_FALSE(p.exists("B/COMMIT.JNL"));
        std::string got;
        try {
            got = read_file(case_file(c, 1, "SOLU.DAT"));
        } catch (const DataError& e) {
            const std::string m = e.what();
            got = m.find("damaged") != std::string::npos ? "damaged" : "missing";
        }
        EXPECT_EQ(got, k.solu);
    }
}

// A derived file written in place reads as damaged until it is closed and recorded, and a
// record rebuilt after an unreadable one vouches for nothing it did not see written.
// A file written in place and recorded in a set goes into the record as it is at the commit:
// as its writer left it, or cut to size after it was closed (rows an earlier frame left).
TEST(DerivedSet, AFileRecordedInPlaceIsRecordedAsItIsAtTheCommit) {
    ProjectFolder p;
    Config c = p.config();
    const ProjectFile band = project_file(c, "BANDFACT.DAT");
    for (std::uintmax_t kept : {12u, 8u}) {
        {
            RecordFile f(band, 4);
            const std::uint8_t rows[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
            f.write(1, rows);
        }
        std::filesystem::resize_file(band.path, kept);
        FileSet set(c);
        set.replace(project_file(c, "VECINDEX.DAT"), " 1 ");
        set.record_in_place(band);
        set.commit();
        EXPECT_EQ(read_file(band).size(), kept);
        p.write("B/BANDFACT.DAT", std::string(kept, '\0'));
        EXPECT_THROW(read_file(band), DataError) << kept;
    }
}

// The sum of a file written in place is taken from its writes when they were one pass over the
// whole file, and from the file read back whenever they were not: either way the record holds
// what the file holds.
TEST(DerivedSet, AFileWrittenInOnePassIsRecordedAsItHolds) {
    struct Case {
        const char* name;
        std::string before;  // the file as an earlier run left it
        std::uintmax_t pass;
        std::vector<long> records;  // written in this order, each with other bytes
    };
    const Case cases[] = {
        {"one pass", "", 12, {1, 2, 3}},
        {"a record written again", "", 12, {1, 2, 3, 2}},
        {"records out of order", "", 12, {1, 3, 2}},
        {"written past the pass", "", 8, {1, 2, 3}},
        {"a longer file left", std::string(16, 'x'), 12, {1, 2, 3}},
        {"the pass not finished", std::string(12, 'x'), 12, {1, 2}},
    };
    for (const Case& k : cases) {
        ProjectFolder p;
        Config c = p.config();
        const ProjectFile band = project_file(c, "BANDFACT.DAT");
        if (!k.before.empty()) p.write("B/BANDFACT.DAT", k.before);
        std::string expected = k.before;
        {
            RecordFile f(band, 4);
            f.start_whole_pass(k.pass);
            char value = 'a';
            for (long r : k.records) {
                const std::string bytes(4, value++);
                f.write(r, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), 4));
                const auto at = static_cast<std::size_t>(r - 1) * 4;
                if (expected.size() < at + 4) expected.resize(at + 4);
                expected.replace(at, 4, bytes);
            }
        }
        EXPECT_EQ(read_file(band), expected) << k.name;
        p.write("B/BANDFACT.DAT", std::string(expected.size(), '\0'));
        EXPECT_THROW(read_file(band), DataError) << k.name;
    }
}

TEST(DerivedSet, FilesWrittenInPlaceArePendingUntilRecorded) {
    ProjectFolder p;
    Config c = p.config();
    const ProjectFile band = project_file(c, "BANDFACT.DAT");
    const ProjectFile solu = case_file(c, 1, "SOLU.DAT");
    p.write("B/DEADSOLU.DAT", "results of an older version");
    {
        RecordFile f(band, 4);
        const std::uint8_t row[4] = {1, 2, 3, 4};
        f.write(1, row);
        EXPECT_THROW(read_file(band), DataError);
    }
    EXPECT_EQ(read_file(band).size(), 4u);
    EXPECT_EQ(read_file(solu), "results of an older version");  // taken in by the first record
    p.write("B/DERIVED.SUM", "garbage");
    p.write("B/DEADSOLU.DAT", std::string(27, '\0'));
    replace_file(project_file(c, "VECINDEX.DAT"), " 1  2 ");
    EXPECT_EQ(read_file(project_file(c, "VECINDEX.DAT")), " 1  2 ");
    EXPECT_THROW(read_file(solu), DataError);
    EXPECT_THROW(read_file(band), DataError);
}

}  // namespace
}  // namespace kaldex
