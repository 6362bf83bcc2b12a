#pragma once
// A program run on the virtual terminal with scripted keys. When the keys run out before the
// program ends, the screen is left as it stood at that moment, so a test can look at any
// screen of a session by cutting the keys there.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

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

// Expects `text` at row r, column c of the session's screen.
#define EXPECT_AT(session, r, c, text)                           \
    EXPECT_EQ((session).at((r), (c), (text)), std::string(text)) \
        << "row " << (r) << ", column " << (c)

}  // namespace kaldex::test
