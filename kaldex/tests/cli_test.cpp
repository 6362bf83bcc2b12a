// The command line as a user types it, with stand-in programs of the suite.
#include "kaldex/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/config.h"
#include "kaldex/start_menu.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

// Drives run_kaldex and start_menu inside the test process and checks the exit status, the text on
// the two captured streams and the files left behind. Each Kaldex object owns a scratch folder,
// the streams and a Context pointing at the folder's bin, where shell scripts take the place of
// the suite's programs. What a script writes or returns shows whether, where and with which
// arguments it was started. Table tests build a new object for each case, because files and
// captured text last as long as the object.
struct Kaldex {
    test::ScratchFolder scratch;
    std::ostringstream out, err;
    std::optional<char> answer;
    // Must stay after scratch, out and err, which its initializer uses. The callback reads answer
    // when the question is put, so a test may set it after construction.
    Context ctx{scratch.path("bin"), out, err, [this] { return answer; }};

    // The streams are not cleared between calls, so a second call adds its text to that of the
    // first.
    int operator()(std::vector<std::string> args) { return run_kaldex(args, ctx); }
    std::string at(const std::string& relative) { return scratch.path(relative).string(); }
};

TEST(KaldexCommandLine, UsageErrorsExitTwoWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        // A fragment looked for anywhere in the error text, not the whole message.
        const char* message;
    } cases[] = {
        {{"run", "NOSUCH"}, "no program NOSUCH in the suite; the programs are: MENU EMENU"},
        {{"run"}, "PROGRAM is required"},
        {{"--frobnicate"}, "--frobnicate"},
        {{"help", "nosuch"}, "no command nosuch"},
        {{"init", "a", "b"}, "b"},
    };
    for (const Case& c : cases) {
        Kaldex kaldex;
        EXPECT_EQ(kaldex(c.args), 2) << c.args[0];
        EXPECT_NE(kaldex.err.str().find(c.message), std::string::npos) << kaldex.err.str();
        // Nothing of a usage error may reach standard output, where a pipe would take it for a
        // result.
        EXPECT_EQ(kaldex.out.str(), "");
    }
}

TEST(KaldexCommandLine, HelpAndVersionGoToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> shown;
    } cases[] = {
        {{"--help"}, {"Usage: kaldex", "init", "example", "run", "help", "Exit status"}},
        {{"help"}, {"Usage: kaldex", "init", "example", "run"}},
        {{"help", "init"}, {"kaldex init", "--force", "DIR"}},
        {{"run", "--help"}, {"kaldex run", "PROGRAM", "KALDEXMX"}},
        {{"--version"}, {"kaldex 1.1"}},
    };
    for (const Case& c : cases) {
        Kaldex kaldex;
        EXPECT_EQ(kaldex(c.args), 0) << c.args[0];
        for (const char* text : c.shown)
            EXPECT_NE(kaldex.out.str().find(text), std::string::npos) << text << " in\n"
                                                                      << kaldex.out.str();
        EXPECT_EQ(kaldex.err.str(), "");
    }
}

TEST(KaldexCommandLine, InitRefusesASecondTimeWithOneLineUnlessForced) {
    Kaldex kaldex;
    EXPECT_EQ(kaldex({"init", kaldex.at("p")}), 0);
    EXPECT_EQ(kaldex.scratch.read("p/KALDEX.INF"), delivered_config());
    // A refusal gives 1, apart from the 2 of a usage error.
    EXPECT_EQ(kaldex({"init", kaldex.at("p")}), 1);
    // Comparing the whole stream also proves that the first init wrote nothing to it.
    EXPECT_EQ(kaldex.err.str(),
              "kaldex: " + kaldex.at("p/KALDEX.INF") + " exists already; --force replaces it\n");
    EXPECT_EQ(kaldex({"init", "--force", kaldex.at("p")}), 0);
}

TEST(KaldexCommandLine, RunAndExampleStartTheProgramsInTheFolder) {
    Kaldex kaldex;
    // These lie in libexec/kaldex beside bin, so the lookup has to go beyond the folder in the
    // Context. The file mx appears in the script's working directory, and 4 is a status to
    // recognise as its own.
    kaldex.scratch.write_program("libexec/kaldex/KALDEXMX", "pwd >mx; exit 4");
    kaldex.scratch.write_program("libexec/kaldex/kaldex_setup", "echo \"$@\" >\"$1/setup\"");
    std::filesystem::create_directories(kaldex.scratch.path("p"));
    EXPECT_EQ(kaldex({"run", "KALDEXMX", kaldex.at("p")}), 4);
    EXPECT_TRUE(std::filesystem::exists(kaldex.scratch.path("p/mx")));
    EXPECT_EQ(kaldex({"example", kaldex.at("p")}), 0);
    EXPECT_EQ(kaldex.scratch.read("p/setup"), kaldex.at("p") + "\n");
    // KALDEXGR is an accepted name with no script here, so the status is 1, not the 2 that NOSUCH
    // gets.
    EXPECT_EQ(kaldex({"run", "KALDEXGR", kaldex.at("p")}), 1);
    EXPECT_NE(kaldex.err.str().find("kaldex: cannot find the program KALDEXGR"), std::string::npos);
}

// A program the command started that a signal ends says nothing itself: kaldex names it and
// the signal in one line and exits as a shell reports the signal (128 + its number).
TEST(KaldexCommandLine, AProgramEndedByASignalIsNamedWithTheSignal) {
    struct Case {
        std::vector<std::string> args;  // "p" is the project folder
        const char* program;
        const char* signal;
        // For example KILL is signal 9, so 128 + 9 = 137, and TERM is 15, so 143.
        int status;
        const char* line;
    } cases[] = {
        {{"export", "p"}, "KALDEXXP", "KILL", 137, "KALDEXXP was stopped by SIGKILL (Killed)"},
        {{"report", "p"},
         "KALDEXDW",
         "XFSZ",
         153,
         "KALDEXDW was stopped by SIGXFSZ (File size limit exceeded)"},
        {{"draw", "p"}, "KALDEXDW", "TERM", 143, "KALDEXDW was stopped by SIGTERM (Terminated)"},
        {{"import", "m.json", "p"}, "KALDEXMI", "KILL", 137, "KALDEXMI was stopped by SIGKILL"},
        {{"run", "KALDEXRR", "p"}, "KALDEXRR", "KILL", 137, "KALDEXRR was stopped by SIGKILL"},
        {{"modes", "p"}, "KALDEXMO", "KILL", 137, "KALDEXMO was stopped by SIGKILL"},
        {{"design", "p"}, "KALDEXAC", "KILL", 137, "KALDEXAC was stopped by SIGKILL"},
        {{"example", "p"}, "kaldex_setup", "KILL", 137, "kaldex_setup was stopped by SIGKILL"},
        // A chain execs its next program in the same process: the one stopped is named.
        {{"run", "KALDEXMX", "p"}, "KALDEX07", "KILL", 137, "KALDEX07 was stopped by SIGKILL"},
    };
    for (const Case& c : cases) {
        Kaldex kaldex;
        // In the script $$ is the shell's own process number, so the program ends itself by the
        // signal.
        kaldex.scratch.write_program(std::string("bin/") + c.program,
                                     std::string("kill -") + c.signal + " $$");
        // Only the last case runs this one. The exec keeps the process but changes the program, so
        // the name first started, KALDEXMX, would be the wrong one to report.
        kaldex.scratch.write_program("bin/KALDEXMX", "exec \"$(dirname \"$0\")/KALDEX07\"");
        std::filesystem::create_directories(kaldex.scratch.path("p"));
        std::vector<std::string> args = c.args;
        // The scratch path is known only now, so the placeholder in the table is replaced in a
        // copy of the arguments.
        for (std::string& a : args)
            if (a == "p") a = kaldex.at("p");
        EXPECT_EQ(kaldex(args), c.status) << c.program;
        const std::string err = kaldex.err.str();
        // With position 0, rfind matches only at the start of the text; the table may therefore
        // leave off the end of a line.
        EXPECT_EQ(err.rfind("kaldex: " + std::string(c.line), 0), 0) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST(StartMenu, WithoutConfigurationAsksAndOnlyYesCreatesItAndStartsMenu) {
    struct Case {
        // No value means that no answer came; like the null character and 'n', it must count as a
        // no.
        std::optional<char> answer;
        int status;
    } cases[] = {{'Y', 5}, {'y', 5}, {'n', 1}, {'\0', 1}, {std::nullopt, 1}};
    for (const Case& c : cases) {
        Kaldex kaldex;
        // Status 5 can come only from this script, which tells a started MENU from the refusal's
        // 1.
        kaldex.scratch.write_program("bin/MENU", "pwd >menu; exit 5");
        std::filesystem::create_directories(kaldex.scratch.path("p"));
        kaldex.answer = c.answer;
        EXPECT_EQ(start_menu(kaldex.ctx, kaldex.scratch.path("p")), c.status);
        EXPECT_NE(kaldex.out.str().find("There is no KALDEX.INF in " + kaldex.at("p") +
                                        ".\nCreate the delivered configuration here (Y/N)? "),
                  std::string::npos);
        if (c.status == 1) {
            // An empty folder proves two things: no configuration was written, and MENU did not
            // run, since it would have left its file menu here.
            EXPECT_TRUE(std::filesystem::is_empty(kaldex.scratch.path("p")));
            EXPECT_EQ(kaldex.err.str(), "kaldex: no configuration created; MENU not started\n");
        } else {
            EXPECT_EQ(kaldex.scratch.read("p/KALDEX.INF"), delivered_config());
            EXPECT_TRUE(std::filesystem::exists(kaldex.scratch.path("p/menu")));
        }
    }
}

TEST(StartMenu, WithConfigurationStartsMenuWithoutAsking) {
    Kaldex kaldex;
    kaldex.scratch.write_program("bin/MENU", "exit 0");
    // The text differs from the delivered configuration, so an overwrite would show in the last
    // check.
    kaldex.scratch.write("p/KALDEX.INF", "own");
    // answer is left unset, which would give 1 if the question were asked.
    EXPECT_EQ(start_menu(kaldex.ctx, kaldex.scratch.path("p")), 0);
    EXPECT_EQ(kaldex.out.str(), "");
    EXPECT_EQ(kaldex.scratch.read("p/KALDEX.INF"), "own");
}

}  // namespace
}  // namespace kaldex::cli
