/*
 * Plays a key script on a program in a pseudo-terminal and collects what it showed and printed.
 * run_script takes one command per line, types or waits through a PtySession, and stores screen
 * pictures and pieces of the printout under the names the script gives. The first command that is
 * not met ends the run and fills `failure`. Afterwards the session's output is replayed through a
 * fresh VirtualTerminal, which recovers screens that no command kept.
 */
#include "e2e_script.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "pty_session.h"

namespace kaldex::test {

namespace {

constexpr int kWaitMs = 15000;

std::string read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A ^ before anything but a capital C is typed as it stands: "a^C^x" becomes a, the Ctrl-C byte, ^
// and x.
std::string keys_of(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '^' && i + 1 < s.size() && s[i + 1] == 'C') {
            out += '\x03';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string Page::row(int r) const {
    // Row 0, which row_of returns for absent text, wraps to a huge index, so at() throws instead
    // of handing back a wrong row.
    return rows.at(static_cast<std::size_t>(r - 1));
}

std::string Page::at(int r, int c, int length) const {
    return row(r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(length));
}

bool Page::shows(const std::string& t) const {
    return row_of(t) != 0;
}

int Page::row_of(const std::string& t) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].find(t) != std::string::npos) return static_cast<int>(i) + 1;
    }
    return 0;
}

int Page::column_of(const std::string& t) const {
    int r = row_of(t);
    return r == 0 ? 0 : static_cast<int>(row(r).find(t)) + 1;
}

std::string Page::text() const {
    std::string out;
    for (std::string line : rows) {
        // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // row is cut.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

Page snapshot(const VirtualTerminal& screen) {
    Page p;
    for (int r = 1; r <= VirtualTerminal::kRows; ++r) p.rows.push_back(screen.row(r));
    return p;
}

// Feeds the transcript piece by piece to one terminal and takes a picture after each piece. With E
// as the erase sequence, "abEcd" splits into "ab" and "Ecd" and gives two pages.
std::vector<Page> screens_between_erases(const std::string& transcript, const Config& cfg) {
    std::vector<Page> out;
    VirtualTerminal vt(cfg);
    std::size_t from = 0;
    while (from < transcript.size()) {
        // The search starts one past `from` because a later piece opens with the erase sequence
        // itself; searching at `from` would find it again and never advance.
        std::size_t next =
            cfg.erase.empty() ? std::string::npos : transcript.find(cfg.erase, from + 1);
        if (next == std::string::npos) next = transcript.size();
        vt.write(std::string_view(transcript).substr(from, next - from));
        out.push_back(snapshot(vt));
        from = next;
    }
    return out;
}

const Page* find_screen(const std::vector<Page>& screens, const std::vector<std::string>& texts) {
    for (const Page& p : screens) {
        if (std::all_of(texts.begin(), texts.end(),
                        [&](const std::string& t) { return p.shows(t); }))
            return &p;
    }
    return nullptr;
}

ScriptRun run_script(const std::filesystem::path& script, const std::filesystem::path& program,
                     const std::filesystem::path& folder, const Config& cfg) {
    ScriptRun run;
    auto start = std::chrono::steady_clock::now();
    PtySession s(program, folder, cfg);
    std::istringstream lines(read_all(script));
    std::size_t printed_so_far = 0;
    int erases_at_keys = 0;
    int number = 0;
    // The erase count is taken before the keys go out. Taken afterwards, it could already include
    // the erase these keys cause, and a following "next" would wait for another one.
    auto type = [&](const std::string& keys) {
        erases_at_keys = s.screen().erases();
        s.type(keys);
    };
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::size_t blank = line.find(' ');
        std::string cmd = line.substr(0, blank);
        std::string arg = blank == std::string::npos ? "" : line.substr(blank + 1);
        bool ok = true;
        if (cmd == "wait") {
            ok = s.wait_for(arg, kWaitMs);
        } else if (cmd == "next") {
            ok = s.wait_for_erase(erases_at_keys, kWaitMs) && s.wait_for(arg, kWaitMs);
        } else if (cmd == "enter") {
            std::string keys;
            for (const std::string& w : words(arg)) keys += (w == "_" ? "" : w) + "\r";
            type(keys);
        } else if (cmd == "line") {
            type(arg + "\r");
        } else if (cmd == "keys") {
            type(keys_of(arg));
        } else if (cmd == "snap") {
            run.snaps[arg] = snapshot(s.screen());
        } else if (cmd == "printer") {
            std::string all = read_all(folder / "PRINTER.TXT");
            // substr throws when its start lies past the end, so the min makes a printout that has
            // become shorter give an empty piece.
            run.printed[arg] = all.substr(std::min(printed_so_far, all.size()));
            printed_so_far = all.size();
        } else if (cmd == "exit") {
            int code = s.wait_exit(kWaitMs);
            ok = code == std::stoi(arg);
            if (!ok) arg += " (ended with " + std::to_string(code) + ")";
        } else {
            ok = false;
        }
        if (!ok) {
            run.failure = script.filename().string() + " line " + std::to_string(number) + ": " +
                          cmd + " " + arg + " not met; the screen shows:\n" + s.screen().screen();
            break;
        }
    }
    run.screens = screens_between_erases(s.output(), cfg);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace kaldex::test
