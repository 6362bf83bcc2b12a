/*
 * Checks the lookup of the suite's programs and the way they are run, using small shell scripts in
 * a scratch folder. The scripts leave files or exit in a set way, which shows what the child
 * process received.
 */
#include "kaldex/suite_programs.h"

#include <gtest/gtest.h>

#include "kaldex/command.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

TEST(SuitePrograms, TheBuiltProgramsAreKnownByName) {
    for (const char* name : {"MENU", "EMENU", "KALDEXIS", "KALDEXMX", "KALDEX08", "KALDEXEN"})
        EXPECT_TRUE(is_suite_program(name)) << name;
    EXPECT_FALSE(is_suite_program("kaldex"));
    // Names are compared exactly, so lower case does not match.
    EXPECT_FALSE(is_suite_program("menu"));
    EXPECT_NE(suite_program_list().find("MENU EMENU"), std::string::npos);
}

// A build tree holds kaldex beside the programs; an installed tree holds it in bin/ and the
// programs in libexec/kaldex/.
TEST(FindProgram, BesideItselfFirstThenInTheInstalledProgramFolder) {
    test::ScratchFolder scratch;
    scratch.write_program("prefix/libexec/kaldex/MENU", "exit 0");
    scratch.write_program("prefix/bin/KALDEXMX", "exit 0");
    // Written without the execute bit, so the search has to pass it over.
    scratch.write("prefix/libexec/kaldex/KALDEX06", "not executable");
    const auto bin = scratch.path("prefix/bin");
    EXPECT_EQ(find_program(bin, "MENU"), scratch.path("prefix/libexec/kaldex/MENU"));
    EXPECT_EQ(find_program(bin, "KALDEXMX"), scratch.path("prefix/bin/KALDEXMX"));
    EXPECT_EQ(find_program(bin, "KALDEX06"), std::nullopt);
    EXPECT_EQ(find_program(bin, "KALDEX07"), std::nullopt);
}

TEST(RunSuiteProgram, RunsInTheFolderWithArgumentsAndEnvironmentAndPassesTheStatusOn) {
    test::ScratchFolder scratch;
    // `seen` is a relative name, so it lands in the project only if the child was started there.
    scratch.write_program("bin/KALDEXRR",
                          "pwd >seen; echo \"$@\" >>seen; echo \"$KALDEX_X\" >>seen; exit 7");
    std::filesystem::create_directories(scratch.path("project"));
    const int status = run_suite_program(
        scratch.path("bin"), {"KALDEXRR", scratch.path("project"), {"a", "b c"}, {"KALDEX_X=1"}});
    EXPECT_EQ(status, 7);
    // canonical() resolves links in the temporary path, as pwd does in the child. echo joins "a"
    // and "b c" with a space, hence "a b c".
    EXPECT_EQ(scratch.read("project/seen"),
              std::filesystem::canonical(scratch.path("project")).string() + "\na b c\n1\n");
}

TEST(RunSuiteProgram, SignalsMissingProgramsAndMissingFolders) {
    test::ScratchFolder scratch;
    scratch.write_program("bin/KALDEX10", "kill -TERM $$");
    // The script sends SIGTERM, number 15, to its own shell, giving 143.
    EXPECT_EQ(run_suite_program(scratch.path("bin"), {"KALDEX10", scratch.root(), {}}), 128 + 15);
    EXPECT_THROW(run_suite_program(scratch.path("bin"), {"KALDEXGR", scratch.root(), {}}), Failure);
    // The program exists but chdir fails in the child; the error comes back through the pipe and
    // is thrown here.
    EXPECT_THROW(run_suite_program(scratch.path("bin"), {"KALDEX10", scratch.path("none"), {}}),
                 Failure);
}

}  // namespace
}  // namespace kaldex::cli
