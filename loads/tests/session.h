#pragma once
// Scripted sessions of the load programs on the virtual terminal, in the test frame.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "common/errors.h"
#include "common/program.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::loads::test {

using kaldex::test::ProjectFolder;
using kaldex::test::VirtualTerminal;

inline const std::string kData = "loads/testdata/";

// Keys of the case selection: the marked cases, then "Y".
inline std::string mark(std::initializer_list<int> cases) {
    std::string keys;
    for (int k = 1; k <= 6; ++k) {
        bool marked = false;
        for (int c : cases) marked = marked || c == k;
        keys += marked ? "1\r" : "\r";
    }
    return keys + "Y";
}

// A typed value followed by Enter.
inline std::string enter(const std::string& value) {
    return value + "\r";
}

struct Session {
    ProjectFolder project;
    Session() { project.copy_data(kData + "frame/GEOMETRY.DAT", "GEOMETRY.DAT"); }
    // Puts a hand-made file of the test data on the data drive.
    void put(const std::string& source, const std::string& name) {
        project.copy_data(kData + source, name);
    }
    std::string drive(const std::string& name) const { return project.read("B/" + name); }
    std::string expected(const std::string& source) const {
        ProjectFolder scratch;
        scratch.copy_data(kData + source, "X", false);
        return scratch.read("X");
    }
    // The file on the data drive, byte for byte as the hand-worked one.
    void expect_file(const std::string& name, const std::string& source) const {
        EXPECT_EQ(drive(name), expected(source)) << name << " against " << source;
    }
    kaldex::test::Run run(ProgramFunction fn, VirtualTerminal& term) {
        return kaldex::test::run(fn, project, term);
    }
    // Runs the session on to its end: back at the menu, the bell rung `bells` times on the way.
    void expect_end(ProgramFunction fn, VirtualTerminal& term, int bells) {
        EXPECT_EQ(run(fn, term).next, "MENU");
        EXPECT_EQ(term.bells(), bells);
    }
    // The load file and the point file of one case ("DEAD" to "EART"), as the hand-worked ones.
    void expect_case_files(const std::string& code, const std::string& load_source,
                           const std::string& point_source) const {
        expect_file(code + "LOAD.DAT", load_source);
        expect_file(code + "PUNT.DAT", point_source);
    }
    // A fresh terminal that has run the keys until they were used up: the screen shows where
    // the session stands at that point.
    std::unique_ptr<VirtualTerminal> screen_after(ProgramFunction fn, const std::string& keys) {
        auto term = std::make_unique<VirtualTerminal>(project.config(), keys);
        EXPECT_TRUE(run_until_keys_end(fn, *term)) << "the session ended before its last key";
        return term;
    }
    // Runs until the typed keys are used up, so that the screen shows where the session
    // stands; true when the program was still waiting for a key.
    bool run_until_keys_end(ProgramFunction fn, VirtualTerminal& term) {
        try {
            kaldex::test::run(fn, project, term);
        } catch (const EndOfInput&) {
            return true;
        }
        return false;
    }
};

}  // namespace kaldex::loads::test
