// The writer of outputs: the places it refuses, an output set replacing only its own earlier
// set, and what a stopped writer leaves being finished or swept.
#include "common/output_files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/program.h"
#include "testkit/virtual_terminal.h"

namespace kaldex {
namespace {

namespace fs = std::filesystem;
using test::ProjectFolder;

// Hidden names are included, so set records and leftover scratch show up in the expected lists.
// Sorting is needed because directory order is unspecified.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A set of files, as a writer's fill puts them in its scratch folder.
std::function<void(const fs::path&)> files(std::vector<std::pair<std::string, std::string>> f) {
    // The list is captured by value because the returned function is called after the parameter is
    // gone.
    return [f](const fs::path& scratch) {
        for (const auto& [name, text] : f) {
            OutputFile out(scratch / name);
            out.write(text);
            out.close();
        }
    };
}

// The process id of a program that has ended.
long ended_process() {
    const pid_t child = ::fork();
    // _exit ends the child without flushing stdio buffers or running exit handlers copied from the
    // test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been waited for by now, so its number no longer names a process. Without the
    // wait it would remain as a zombie, and a check for a live process would still find it.
    return child;
}

// Every case goes through both writers, since a single file and an output set must obey the same
// rules. The targets include names that do not exist yet, such as EQUIV.DAT and folder C, so the
// refusal rests on the place and not on finding a file there.
TEST(OutputPlace, TheProjectsOwnFilesAreRefusedByRule) {
    ProjectFolder p;
    p.write("B/GEOMETRY.DAT", "FRAME");
    p.write("ENVELOPE.INF", "ENVELOPE");
    // The link's own name is harmless, but it leads into B, so the check has to follow links
    // before judging the place.
    fs::create_symlink(p.root() / "B" / "GEOMETRY.DAT", p.root() / "frame-link.html");
    const struct {
        const char* target;  // in the project folder
        const char* rule;
    } cases[] = {
        {"B/GEOMETRY.DAT", "it lies in the drive folder B of the project"},
        {"B/report.html", "it lies in the drive folder B of the project"},
        {"B", "it is the drive folder B of the project"},
        {"C/drawings", "it lies in the drive folder C of the project"},
        {"KALDEX.INF", "it is the project's KALDEX.INF"},
        {"ENVELOPE.INF", "it is the project's ENVELOPE.INF"},
        {"EQUIV.DAT", "it is the project's EQUIV.DAT"},
        {"PRINTER.TXT", "it is the project's PRINTER.TXT"},
        {"KALDEX.LCK", "it is the project's KALDEX.LCK"},
        {"drawings/../KALDEX.INF", "it is the project's KALDEX.INF"},
        {"frame-link.html", "it lies in the drive folder B of the project"},
        {".", "it is the project folder"},
        {"..", "it holds the project folder"},
    };
    const Config cfg = p.config();
    for (const auto& c : cases) {
        const fs::path target = p.root() / c.target;
        // The message quotes the target as given, made absolute and normalized as text only. For
        // drawings/../KALDEX.INF it shows the path without the detour, and for the link it shows
        // the link's name, not the file behind it.
        const std::string said = fs::absolute(target).lexically_normal().string();
        for (bool set : {false, true}) {
            try {
                if (set) {
                    replace_output_set(cfg, target, "KALDEXDW", files({{"a.svg", "A"}}));
                } else {
                    write_output_file(cfg, target, "HTML");
                }
                ADD_FAILURE() << c.target << " was written";
            } catch (const OutputRefused& e) {
                EXPECT_EQ(std::string(e.what()), said + ": not written: " + c.rule);
            }
        }
    }
    EXPECT_EQ(p.read("B/GEOMETRY.DAT"), "FRAME");
    EXPECT_EQ(p.read("ENVELOPE.INF"), "ENVELOPE");
    // A refusal must also come before any scratch is created: B still holds just its one file, and
    // C was not made.
    EXPECT_EQ(listing(p.root() / "B"), std::vector<std::string>{"GEOMETRY.DAT"});
    EXPECT_FALSE(p.exists("C"));
    EXPECT_FALSE(p.exists("EQUIV.DAT"));
    // Other names beside them are outputs like any other.
    write_output_file(cfg, p.root() / "KALDEX.INF.html", "HTML");
    // Drive folders are matched by exact case, so a lower-case b is an ordinary output folder.
    // This needs a file system that tells the two apart.
    write_output_file(cfg, p.root() / "b" / "GEOMETRY.DAT", "HTML");
    EXPECT_EQ(p.read("b/GEOMETRY.DAT"), "HTML");
}

// Each writer keeps a hidden record of the names it wrote, here .KALDEXDW.set, and a new set
// removes the names in that record which it does not write again. Files of another writer, or
// files no record names, stay.
TEST(OutputSet, ReplacesOnlyWhatTheSameWriterWroteThere) {
    ProjectFolder p;
    const Config cfg = p.config();
    const fs::path out = p.root() / "mine";
    p.write("mine/notes.txt", "the user's");
    replace_output_set(cfg, out, "KALDEXDW",
                       files({{"frame.svg", "1"}, {"moment-TEMP.svg", "1"}, {"notes.txt", "?"}}));
    // Another writer's set in the same folder, then the case TEMP loses its results.
    replace_output_set(cfg, out, "KALDEXXD", files({{"FRAME.DXF", "DXF"}}));
    const std::vector<std::string> names =
        replace_output_set(cfg, out, "KALDEXDW", files({{"frame.svg", "2"}}));
    // The returned names are those of the set just written; the record file is not among them.
    EXPECT_EQ(names, std::vector<std::string>{"frame.svg"});
    // moment-TEMP.svg is gone because the second KALDEXDW set did not contain it, while FRAME.DXF
    // stays since it belongs to the KALDEXXD record.
    EXPECT_EQ(listing(out), (std::vector<std::string>{".KALDEXDW.set", ".KALDEXXD.set", "FRAME.DXF",
                                                      "frame.svg"}));
    EXPECT_EQ(p.read("mine/frame.svg"), "2");
    // A user's file the writer once wrote over became the writer's: it went with its set.
    EXPECT_FALSE(p.exists("mine/notes.txt"));
    p.write("mine/notes.txt", "the user's again");
    replace_output_set(cfg, out, "KALDEXDW", files({{"frame.svg", "3"}}));
    // The record written by the second set no longer names notes.txt, so the newly made file
    // belongs to the user and survives the third set.
    EXPECT_EQ(p.read("mine/notes.txt"), "the user's again");
}

TEST(OutputSet, AFailedFillChangesNothing) {
    ProjectFolder p;
    const Config cfg = p.config();
    const fs::path out = p.root() / "drawings";
    replace_output_set(cfg, out, "KALDEXDW", files({{"frame.svg", "1"}}));
    EXPECT_THROW(replace_output_set(cfg, out, "KALDEXDW",
                                    [](const fs::path& scratch) {
                                        // The scratch receives a complete new frame.svg before the
                                        // throw, so the test shows that a filled scratch alone
                                        // never reaches the output folder.
                                        files({{"frame.svg", "2"}})(scratch);
                                        throw DataError("B:GEOMETRY.DAT: damaged");
                                    }),
                 DataError);
    // The exact listing also proves that the scratch folder was removed after the failure.
    EXPECT_EQ(listing(out), (std::vector<std::string>{".KALDEXDW.set", "frame.svg"}));
    EXPECT_EQ(p.read("drawings/frame.svg"), "1");
}

// What a writer killed at each step leaves, and what the next start makes of it.
TEST(OutputSet, AStoppedWriterLeavesTheOldSetOrTheNewOne) {
    // The states of a stopped writer are built by hand, one after the other in the same folder.
    // What decides between them is the journal: without one the old set stands, with one the new
    // set is completed.
    ProjectFolder p;
    const Config cfg = p.config();
    const fs::path out = p.root() / "drawings";
    replace_output_set(cfg, out, "KALDEXDW", files({{"frame.svg", "old"}, {"a-TEMP.svg", "old"}}));
    const std::string dead = std::to_string(ended_process());
    // The scratch name carries the process id of its writer, which lets a later start tell an
    // abandoned scratch from one in use.
    const std::string scratch = ".KALDEXDW." + dead + ".1.tmp";
    // Killed while filling: no journal, so the scratch is swept and the old set stays.
    p.write("drawings/" + scratch + "/frame.svg", "half");
    tidy_output_places(cfg);
    EXPECT_EQ(listing(out), (std::vector<std::string>{".KALDEXDW.set", "a-TEMP.svg", "frame.svg"}));
    EXPECT_EQ(p.read("drawings/frame.svg"), "old");
    // Killed after the journal, with one file moved: the next start finishes the set.
    p.write("drawings/" + scratch + "/b.svg", "new");
    // This file is already in place and absent from the scratch, as if its move had been done.
    // Finishing must therefore accept a "put" whose scratch file is missing, and still move b.svg.
    p.write("drawings/frame.svg", "new");
    p.write("drawings/.KALDEXDW.set.jnl",
            "scratch " + scratch + "\nput frame.svg\nput b.svg\nremove a-TEMP.svg\nend\n");
    tidy_output_places(cfg);
    EXPECT_EQ(listing(out), (std::vector<std::string>{".KALDEXDW.set", "b.svg", "frame.svg"}));
    EXPECT_EQ(p.read("drawings/b.svg"), "new");
    EXPECT_EQ(p.read("drawings/frame.svg"), "new");
    // The new record lists the journal's "put" names in their order, without the removed
    // a-TEMP.svg.
    EXPECT_EQ(p.read("drawings/.KALDEXDW.set"), "frame.svg\nb.svg\n");
}

// Two scratch folders differ only in the process id: the one of the ended process goes, the one
// carrying this running test's id stays.
TEST(OutputSet, ScratchOfEndedProgramsIsSweptAtTheStartOfAnyProgram) {
    ProjectFolder p;
    const Config cfg = p.config();
    const std::string dead = std::to_string(ended_process());
    const std::string mine = std::to_string(::getpid());
    p.write("export/.csv." + dead + ".1.tmp/joints.csv", "an export killed long ago");
    p.write("export/.csv." + mine + ".1.tmp/joints.csv", "an export running now");
    p.write(".report.html." + dead + ".2.tmp", "<html>");
    p.write("drawings/.frame.svg." + dead + ".3.tmp", "<svg>");
    // A hidden file whose name does not have the scratch form is not the program's to delete.
    p.write("export/.hidden", "the user's");
    // Opening the project merely for reading is enough to trigger the sweep, in its root and in
    // output folders below it.
    open_project(cfg, "KALDEXRR", ProjectUse::reads);
    EXPECT_EQ(listing(p.root() / "export"),
              (std::vector<std::string>{".csv." + mine + ".1.tmp", ".hidden"}));
    EXPECT_FALSE(p.exists(".report.html." + dead + ".2.tmp"));
    // The abandoned scratch file goes but its folder stays, or listing would throw here.
    EXPECT_TRUE(listing(p.root() / "drawings").empty());
}

// Writing one file clears only the scratch that carries that file's name. The leftover of
// other.html stays although its process has ended too; removing such leftovers is the work of the
// sweep at program start.
TEST(OutputFileWriter, ReplacesTheFileAndSweepsItsOwnScratchOnly) {
    ProjectFolder p;
    const Config cfg = p.config();
    const std::string dead = std::to_string(ended_process());
    p.write("out/.report.html." + dead + ".1.tmp", "killed");
    p.write("out/.other.html." + dead + ".1.tmp", "not ours");
    write_output_file(cfg, p.root() / "out" / "report.html", "one");
    write_output_file(cfg, p.root() / "out" / "report.html", "two");
    EXPECT_EQ(p.read("out/report.html"), "two");
    EXPECT_EQ(listing(p.root() / "out"),
              (std::vector<std::string>{".other.html." + dead + ".1.tmp", "report.html"}));
}

}  // namespace
}  // namespace kaldex
