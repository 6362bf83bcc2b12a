#pragma once
// Key scripts for the real programs under a pseudo-terminal: what to type, what to wait for,
// which screens to keep and which parts of the printout to take. A script is a text file, one
// command per line ('#' starts a comment):
//
//   wait TEXT      until the screen shows TEXT
//   next TEXT      until the screen has been erased since the last keys and then shows TEXT
//   enter A B _    each word typed and ended with Enter; "_" is Enter alone
//   line TEXT      the rest of the line typed as it stands, then Enter
//   keys XY        the characters typed without Enter ("^C" is Ctrl-C)
//   snap NAME      keep the screen as it is now
//   printer NAME   keep what PRINTER.TXT gained since the last "printer"
//   exit CODE      until the program ends, with that exit code
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/config.h"

namespace kaldex::test {

class VirtualTerminal;

// An 80x24 picture of the screen, kept after the session has moved on.
struct Page {
    std::vector<std::string> rows;  // 24 rows of 80 characters

    std::string row(int r) const;                    // r from 1
    std::string at(int r, int c, int length) const;  // r, c from 1
    bool shows(const std::string& text) const;
    int row_of(const std::string& text) const;     // first row holding text, 0 if none
    int column_of(const std::string& text) const;  // its column on that row, 0 if none
    std::string text() const;                      // rows joined, trailing blanks cut
};

Page snapshot(const VirtualTerminal& screen);

// Every screen the session showed, each as it stood just before the next erase (the last one
// as it stands at the end): also the screens of programs that run without waiting for keys.
std::vector<Page> screens_between_erases(const std::string& transcript, const Config& cfg);
// The first of those screens that shows every one of the texts (nullptr if none does).
const Page* find_screen(const std::vector<Page>& screens, const std::vector<std::string>& texts);

struct ScriptRun {
    std::map<std::string, Page> snaps;
    std::map<std::string, std::string> printed;
    std::vector<Page> screens;  // screens_between_erases of the whole session
    std::string failure;        // empty when every command was met
    double seconds = 0;
};

// Starts `program` in `folder` and plays the script on it.
ScriptRun run_script(const std::filesystem::path& script, const std::filesystem::path& program,
                     const std::filesystem::path& folder, const Config& cfg);

}  // namespace kaldex::test
