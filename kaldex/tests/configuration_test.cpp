/*
 * Checks the delivered configuration file on disk and the reading of a one-character answer,
 * without starting any program.
 */
#include "kaldex/configuration.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/config.h"
#include "kaldex/command.h"
#include "kaldex/tests/scratch_folder.h"

namespace kaldex::cli {
namespace {

TEST(DeliveredConfiguration, WrittenIntoANewFolderAndNeverOverwrittenUnlessForced) {
    test::ScratchFolder scratch;
    // Neither `new` nor `project` exists yet, so the write has to create both levels.
    const auto folder = scratch.path("new/project");
    EXPECT_FALSE(has_configuration(folder));
    write_delivered_configuration(folder, false);
    EXPECT_TRUE(has_configuration(folder));
    EXPECT_EQ(scratch.read("new/project/KALDEX.INF"), delivered_config());

    scratch.write("new/project/KALDEX.INF", "the user's own");
    // The refusal must come before the file is opened for writing, or the user's text would be
    // lost.
    EXPECT_THROW(write_delivered_configuration(folder, false), Failure);
    EXPECT_EQ(scratch.read("new/project/KALDEX.INF"), "the user's own");

    write_delivered_configuration(folder, true);
    EXPECT_EQ(scratch.read("new/project/KALDEX.INF"), delivered_config());
}

TEST(AnswerFromLine, OneCharacterLineIsTheAnswerAnythingElseIsNot) {
    struct Case {
        const char* input;
        // '\0' means that a line came but was no single character; nullopt means that the input
        // ended. A final "\r" is not counted, so "Y\r\n" still gives 'Y'.
        std::optional<char> answer;
    } cases[] = {
        {"y\n", 'y'},    {"Y\r\n", 'Y'}, {"N\n", 'N'},       {"Y", 'Y'},
        {"yes\n", '\0'}, {"\n", '\0'},   {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        EXPECT_EQ(answer_from_line(in), c.answer) << '"' << c.input << '"';
    }
}

}  // namespace
}  // namespace kaldex::cli
