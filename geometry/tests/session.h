#pragma once
// A program run on the virtual terminal with scripted keys. When the keys run out before the
// program ends, the screen is left as it stood at that moment, so a test can look at any
// screen of a session by cutting the keys there.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/errors.h"
#include "testkit/test_data.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {

inline constexpr const char* kEnter = "\r";
inline constexpr const char* kAbandon = "\x03";

struct Session {
    ProjectFolder folder;
    std::unique_ptr<VirtualTerminal> term;
    std::string next;  // program handed over to
    bool keys_ran_out = false;

    explicit Session(int unit_system = 1) : folder(unit_system) {}

    void run(ProgramFunction fn, const std::string& keys) {
        term = std::make_unique<VirtualTerminal>(folder.config(), keys);
        next.clear();
        keys_ran_out = false;
        try {
            next = test::run(fn, folder, *term).next;
        } catch (const EndOfInput&) {
            keys_ran_out = true;
        }
    }
    // Text at row r from column c (as long as `text`).
    std::string at(int r, int c, const std::string& text) const {
        return term->at(r, c, static_cast<int>(text.size()));
    }
    std::string file(const std::string& name) const { return folder.read("B/" + name); }
    bool has(const std::string& name) const { return folder.exists("B/" + name); }
};

// A text expected on the screen where a session stands when its keys run out.
struct ScreenCheck {
    std::string keys;  // typed before the screen is looked at
    int row, column;
    std::string text;
};

// Runs every check in a fresh session of its own (a Session or one made ready like it, built
// from `made`), cut at the check's keys, and expects the text at its row and column.
template <class ReadySession = Session, class... Made>
void expect_screens(ProgramFunction fn, const std::vector<ScreenCheck>& checks,
                    const Made&... made) {
    for (const ScreenCheck& c : checks) {
        ReadySession s(made...);
        s.run(fn, c.keys);
        ASSERT_TRUE(s.keys_ran_out) << "the session ended after " << c.keys.size() << " keys";
        EXPECT_EQ(s.at(c.row, c.column, c.text), c.text)
            << "row " << c.row << ", column " << c.column << " after " << c.keys.size() << " keys";
    }
}

// The keys of every screen of a session (Keys, with all()), one screen's keys replaced by
// keys in which values are refused before the right ones are typed.
template <class Keys>
struct RefusalCase {
    const char* what;
    std::string Keys::*part;
    std::string keys;
    int bells;  // one for every refused value
};

// Runs the case in the session: it ends with the bell rung for every refused value and the
// geometry file written as `expected_geometry` (a file of the source tree) all the same.
template <class Keys, class ReadySession>
void expect_refused(ProgramFunction fn, const RefusalCase<Keys>& c, ReadySession& s,
                    const std::string& expected_geometry) {
    Keys k;
    k.*c.part = c.keys;
    s.run(fn, k.all());
    ASSERT_FALSE(s.keys_ran_out) << c.what;
    EXPECT_EQ(s.term->bells(), c.bells) << c.what;
    EXPECT_EQ(s.file("GEOMETRY.DAT"), source_data(expected_geometry)) << c.what;
}

// Runs the keys and then the abandon key in the session: the program ends back at the menu,
// with its end screen texts at `end_column`.
template <class ReadySession>
void expect_abandoned(ProgramFunction fn, const std::string& keys, ReadySession& s, int end_column,
                      const std::string& where) {
    s.run(fn, keys + kAbandon);
    ASSERT_FALSE(s.keys_ran_out) << where;
    EXPECT_EQ(s.next, "MENU") << where;
    EXPECT_EQ(s.at(6, end_column, "*** END OF SESSION ***"), "*** END OF SESSION ***") << where;
    EXPECT_EQ(s.at(8, end_column, "*** ACCESSING MENU ***"), "*** ACCESSING MENU ***") << where;
}

// Expects `text` at row r, column c of the session's screen.
#define EXPECT_AT(session, r, c, text)                           \
    EXPECT_EQ((session).at((r), (c), (text)), std::string(text)) \
        << "row " << (r) << ", column " << (c)

}  // namespace kaldex::test
