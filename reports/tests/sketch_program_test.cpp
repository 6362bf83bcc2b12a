// KALDEX10 as a whole: the same sketch on the printer and the screen, then MENU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "reports/frame_sketch.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

using namespace kaldex::reports;

namespace kaldex {
namespace {

// Runs frame_sketch on a stored portal frame and checks that printer and screen receive the same
// lines, and that a missing geometry file stops it before either gets anything. Each test uses its
// own folder and reads back what the terminal and printer captured.
const std::string kData = "reports/testdata/geometry_report/";

std::string cut(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(FrameSketch, PrinterGetsHeadingAndPictureScreenTheSame) {
    test::ProjectFolder folder;
    folder.copy_data(kData + "portal_GEOMETRY.DAT", "GEOMETRY.DAT");
    test::VirtualTerminal term(folder.config());
    const test::Run r = test::run(frame_sketch, folder, term);
    EXPECT_EQ(r.next, "MENU");

    const std::string stars = std::string(9, ' ') + std::string(62, '*');
    std::vector<std::string> want = {stars,
                                     std::string(9, ' ') + "|" + std::string(60, ' ') + "|",
                                     stars,
                                     "",
                                     "         PORTAL FRAME",
                                     "         REFERENCE CASE",
                                     ""};
    for (const std::string& s : test::source_lines(kData + "sketch_portal.txt")) want.push_back(s);
    // Seven heading lines and 47 picture lines; a picture file of the wrong length is caught here,
    // before the program's output is compared with it.
    ASSERT_EQ(want.size(), 7u + 47u);

    const std::vector<std::string> got = test::text_lines(r.printed);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(cut(got[i]), want[i]) << "printed line " << i + 1;
    }
    EXPECT_EQ(r.printed.find('\f'), std::string::npos);

    // The screen is not cleared; it gets a blank line and then every printed line.
    EXPECT_EQ(term.erases(), 0);
    // Compared raw, so the trailing blanks that cut hides above must agree on the screen too.
    EXPECT_EQ(term.transcript(), "\n" + r.printed);
}

// On a terminal the sketch stays until a key is pressed; the printer never sees the prompt.
TEST(FrameSketch, OnATerminalTheSketchWaitsForAKey) {
    test::ProjectFolder folder;
    folder.copy_data(kData + "portal_GEOMETRY.DAT", "GEOMETRY.DAT");
    // The lambda fixes the second argument, and the unary plus below turns it into a plain
    // function pointer for test::run.
    auto waiting = [](Environment& env) { return frame_sketch(env, AfterSketch::wait_for_key); };
    test::VirtualTerminal term(folder.config(), "x");
    const test::Run r = test::run(+waiting, folder, term);
    EXPECT_EQ(r.next, "MENU");
    EXPECT_EQ(term.keys_left(), 0u);
    EXPECT_EQ(term.transcript(), "\n" + r.printed + "Press any key to return");
    EXPECT_EQ(term.at(24, 1, 23), "Press any key to return");
    EXPECT_EQ(r.printed.find("Press"), std::string::npos);

    // Without a key the wait itself surfaces as EndOfInput, which shows that the program really
    // asks for one.
    test::VirtualTerminal no_key(folder.config());
    EXPECT_THROW(test::run(+waiting, folder, no_key), EndOfInput);
}

TEST(FrameSketch, MissingGeometryPrintsNothing) {
    test::ProjectFolder folder;
    test::VirtualTerminal term(folder.config());
    CapturePrinter printer;
    ConfigFile file = ConfigFile::load(folder.root());
    // Built by hand so that the printer can still be read after the throw; the screen must lack
    // even the blank line that opens a normal sketch.
    Environment env{folder.config(), file, term, printer};
    EXPECT_THROW(frame_sketch(env), DataError);
    EXPECT_EQ(printer.out, "");
    EXPECT_EQ(term.transcript(), "");
}

}  // namespace
}  // namespace kaldex
