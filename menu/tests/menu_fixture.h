#pragma once
// A menu session on the virtual terminal: a project folder, a folder of stand-in programs
// (empty executable files) and a record of the programs run as children.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/printer.h"
#include "menu/programs.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::menu::test {

using kaldex::test::ProjectFolder;
using kaldex::test::VirtualTerminal;

inline constexpr const char* kSuite[] = {"MENU",     "EMENU",    "KALDEXGI", "KALDEXGM", "KALDEXER",
                                         "KALDEXLI", "KALDEXLM", "KALDEXMX", "KALDEX06", "KALDEX07",
                                         "KALDEX08", "KALDEXRR", "KALDEXRV", "KALDEXGR", "KALDEX10",
                                         "KALDEXIN", "KALDEXEN", "KALDEXIS"};

using MenuFunction = ProgramName (*)(Environment&, const Programs&);

// The virtual terminal with something done as the user reads the screen: before key number
// `at` is read, `happens` runs (another program changing the project while a screen is open).
class EventfulTerminal : public VirtualTerminal {
  public:
    using VirtualTerminal::VirtualTerminal;
    int read_key() override {
        if (++read_ == at && happens) happens();
        return VirtualTerminal::read_key();
    }
    int at = 0;
    std::function<void()> happens;

  private:
    int read_ = 0;
};

class MenuSession {
  public:
    // Every program of the suite built, and the example geometry and loads on drive B.
    MenuSession() {
        std::filesystem::create_directories(bin());
        for (const char* p : kSuite) build(p);
        for (const char* p : {"KALDEXXP", "KALDEXXD", "KALDEXDW"}) build(p);
        for (const char* name : {"GEOMETRY.DAT", "DEADLOAD.DAT", "LIVELOAD.DAT", "WINDLOAD.DAT"}) {
            folder.copy_data(std::string("menu/example/B/") + name, name);
        }
        programs.folder = bin();
        programs.run_and_wait = [this](const std::string& name,
                                       const std::vector<std::string>& arguments) {
            std::string run = name;
            for (const std::string& a : arguments) run += " " + a;
            children.push_back(run);
            return child ? child(*this) : 0;
        };
    }

    std::filesystem::path bin() const { return folder.root() / "bin"; }
    void build(const std::string& name) {
        std::filesystem::path p = bin() / name;
        std::ofstream(p) << "#!/bin/sh\n";
        ::chmod(p.c_str(), 0755);
    }
    void unbuild(const std::string& name) { std::filesystem::remove(bin() / name); }
    void remove_geometry() { std::filesystem::remove(folder.root() / "B" / "GEOMETRY.DAT"); }
    // Results of the given cases ("DEAD", ...) on drive B, as far as the menu looks: a
    // SOLU.DAT that is not empty.
    void put_results(std::initializer_list<const char*> codes) {
        for (const char* code : codes) folder.write("B/" + std::string(code) + "SOLU.DAT", "x");
    }

    // Runs the menu with the keys; the terminal stays readable afterwards.
    std::string run(MenuFunction fn, const std::string& keys) {
        ConfigFile file = ConfigFile::load(folder.root());
        Config cfg = startup(folder.root(), file);
        term.emplace(cfg, keys);
        term->at = event_at;
        term->happens = [this] { event(*this); };
        CapturePrinter printer;
        Environment env{cfg, file, *term, printer, bin()};
        return fn(env, programs);
    }

    // Runs until the keys run out, leaving the screen as the user would see it then.
    void run_until_keys_end(MenuFunction fn, const std::string& keys) {
        try {
            run(fn, keys);
        } catch (const EndOfInput&) {
            return;
        }
        throw std::logic_error("the session ended before its keys did");
    }
    bool wrote(const std::string& text) const {
        return term->transcript().find(text) != std::string::npos;
    }

    // The widest line written (the stored sequences and line ends reset the column).
    int widest_line() const {
        int widest = 0, col = 0;
        const std::string& t = term->transcript();
        for (std::size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c == '\x1b') {
                if (i + 1 < t.size() && t[i + 1] == 'c') col = 0;
                while (i + 1 < t.size() && !std::isalpha(static_cast<unsigned char>(t[i + 1]))) ++i;
                ++i;
            } else if (c == '\n' || c == '\r') {
                col = 0;
            } else if (c == '\x08') {
                col = std::max(0, col - 1);
            } else if (static_cast<unsigned char>(c) >= 32) {
                widest = std::max(widest, ++col);
            }
        }
        return widest;
    }

    ConfigRecord record(int n) const { return ConfigFile::load(folder.root()).record(n); }
    std::string config_bytes() const { return folder.read("KALDEX.INF"); }

    ProjectFolder folder;
    Programs programs;
    std::vector<std::string> children;
    // What a child program does (default: nothing, exit status 0).
    std::function<int(MenuSession&)> child;
    // What happens before key number event_at is read (default: nothing).
    int event_at = 0;
    std::function<void(MenuSession&)> event = [](MenuSession&) {};
    std::optional<EventfulTerminal> term;
};

}  // namespace kaldex::menu::test
