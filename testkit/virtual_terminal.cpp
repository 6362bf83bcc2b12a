/*
 * Lets a program function run in memory against scripted keys, a character grid and a throw-away
 * project folder. Output passes through write(), which logs the raw bytes and then plays them onto
 * the grid one sequence or character at a time, while read_key() hands out the script in order.
 * ProjectFolder supplies the files and the configuration, and run() joins folder, terminal and a
 * capturing printer into one call that returns the next program and the printed text.
 */
#include "testkit/virtual_terminal.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/errors.h"
#include "common/file_set.h"
#include "testkit/test_data.h"

namespace kaldex::test {

VirtualTerminal::VirtualTerminal(const Config& cfg, std::string keys) : keys_(std::move(keys)) {
    // The order matters: write() chooses the action by index, 0 erase, 1 line-up, 2 bell and 3
    // back-space.
    seqs_ = {cfg.erase, cfg.line_up, cfg.bell, cfg.back_space};
    clear();
}

// Blanks the grid and homes the cursor without counting an erase; write() counts those itself, so
// a new terminal starts with erases() at 0.
void VirtualTerminal::clear() {
    cells_.assign(kRows, std::string(kColumns, ' '));
    row_ = 1;
    col_ = 1;
}

std::string VirtualTerminal::row(int r) const {
    // at() throws std::out_of_range for a row outside 1 to 24, row 0 included, because r - 1 then
    // becomes a huge unsigned index.
    return cells_.at(static_cast<std::size_t>(r - 1));
}

std::string VirtualTerminal::at(int r, int c, int length) const {
    return row(r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(length));
}

std::string VirtualTerminal::screen() const {
    std::string out;
    for (int r = 1; r <= kRows; ++r) {
        std::string line = row(r);
        // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
        // erased.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        if (r < kRows) out += '\n';
    }
    return out;
}

// Searches row by row, so a text that wrapped onto the next row is not found.
bool VirtualTerminal::shows(const std::string& text) const {
    return std::any_of(cells_.begin(), cells_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// Keeps the column. On the last row the top row is dropped and a blank one added, so the grid
// stays at 24 rows.
void VirtualTerminal::line_feed() {
    if (row_ < kRows) {
        ++row_;
    } else {
        cells_.erase(cells_.begin());
        cells_.emplace_back(kColumns, ' ');
    }
}

void VirtualTerminal::put(char c) {
    if (col_ > kColumns) {  // the terminal wraps only when the next character comes
        col_ = 1;
        line_feed();
    }
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(col_ - 1)] = c;
    // After column 80 this leaves col_ at 81, the waiting state that put() resolves on the next
    // character; a newline or a move in between cancels the wrap.
    ++col_;
}

void VirtualTerminal::write(std::string_view bytes) {
    transcript_.append(bytes);
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The configured sequences first (they may be printable characters on some terminals).
        bool matched = false;
        for (std::size_t k = 0; k < seqs_.size(); ++k) {
            const std::string& s = seqs_[k];
            // An empty sequence must be skipped: it would match everywhere without advancing i,
            // and the loop would not end.
            if (!s.empty() && bytes.substr(i, s.size()) == s) {
                if (k == 0) {
                    clear();
                    ++erases_;
                } else if (k == 1) {
                    // Unlike cursor_up(), this keeps the column.
                    row_ = std::max(1, row_ - 1);
                } else if (k == 2) {
                    ++bells_;
                } else {
                    col_ = std::max(1, std::min(col_, kColumns + 1) - 1);
                }
                i += s.size();
                matched = true;
                break;
            }
        }
        if (matched) continue;
        char c = bytes[i];
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            // The console layer's own moves: ESC [ n A, ESC [ r ; c H, ESC [ ? 25 h/l.
            std::size_t j = i + 2;
            while (j < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[j]))) ++j;
            std::string params(bytes.substr(i + 2, j - i - 2));
            // A sequence must arrive whole within one write(): without a final letter the rest of
            // the bytes is consumed and nothing happens.
            char fin = j < bytes.size() ? bytes[j] : '\0';
            if (fin == 'A') {
                row_ = std::max(1, row_ - (params.empty() ? 1 : std::stoi(params)));
            } else if (fin == 'H') {
                int r = 1, col = 1;
                // Parameters "12;40" go to row 12, column 40; without a semicolon the cursor goes
                // home to row 1, column 1.
                if (auto semi = params.find(';'); semi != std::string::npos) {
                    r = std::stoi(params.substr(0, semi));
                    col = std::stoi(params.substr(semi + 1));
                }
                row_ = std::clamp(r, 1, kRows);
                col_ = std::clamp(col, 1, kColumns);
            } else if (fin == 'J') {
                clear();
                ++erases_;
            } else if (fin == 'h' || fin == 'l') {
                visible_ = fin == 'h';
            }
            i = j + 1;
            continue;
        }
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == 'c') {
            clear();
            ++erases_;
            i += 2;
            continue;
        }
        if (c == '\n') {
            // A newline also returns to column 1, so programs need not send a carriage return.
            col_ = 1;
            line_feed();
        } else if (c == '\r') {
            col_ = 1;
        } else if (c == '\x07') {
            ++bells_;
        } else if (c == '\x08') {
            // From the waiting position 81 this steps to column 80, and at column 1 it stays.
            col_ = std::max(1, std::min(col_, kColumns + 1) - 1);
        } else if (static_cast<unsigned char>(c) >= 32) {
            // The cast keeps bytes above 127 from counting as negative; each takes one cell, while
            // control bytes not handled above are dropped.
            put(c);
        }
        ++i;
    }
}

int VirtualTerminal::read_key() {
    // A script that runs out ends the program by exception instead of leaving the test waiting for
    // a key.
    if (next_ >= keys_.size()) throw EndOfInput();
    return static_cast<unsigned char>(keys_[next_++]);
}

void VirtualTerminal::cursor_up(int n) {
    row_ = std::max(1, row_ - n);
    col_ = 1;
}

void VirtualTerminal::move_to(int r, int c) {
    row_ = std::clamp(r, 1, kRows);
    col_ = std::clamp(c, 1, kColumns);
}

std::string default_config_bytes(char drive, int unit_system) {
    return delivered_config(drive, unit_system);
}

ProjectFolder::ProjectFolder(int unit_system, char drive) {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("kaldex-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    // Written at once, because config(), and through it copy_data(), needs a KALDEX.INF in the
    // folder.
    write("KALDEX.INF", default_config_bytes(drive, unit_system));
}

ProjectFolder::~ProjectFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing a filesystem error out of the
    // destructor.
    std::filesystem::remove_all(root_, ec);
}

Config ProjectFolder::config() const {
    return startup(root_);
}

void ProjectFolder::copy_data(const std::string& source_relative, const std::string& name,
                              bool on_drive) {
    // A drive is a subfolder named by its letter: GEOMETRY.DAT on drive B becomes B/GEOMETRY.DAT.
    std::string rel = on_drive ? std::string(1, config().drive) + "/" + name : name;
    write(rel, source_data(source_relative));
}

void ProjectFolder::write(const std::string& relative, const std::string& contents) {
    std::filesystem::path p = root_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << contents;
}

std::string ProjectFolder::read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    if (!in) throw std::runtime_error("file not found: " + relative);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool ProjectFolder::exists(const std::string& relative) const {
    return std::filesystem::exists(root_ / relative);
}

void ProjectFolder::set_record(int n, const ConfigRecord& r) {
    ConfigFile f = ConfigFile::load(root_);
    f.write_record(n, r);
}

// A form feed does not end a line but becomes text at its place: "A  \n\fB" gives "A" and "<FF>B".
// A last line without a newline is kept.
std::vector<std::string> printed_lines(const std::string& printed) {
    std::vector<std::string> lines;
    std::string line;
    auto finish = [&] {
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
        line.clear();
    };
    for (char c : printed) {
        if (c == '\n') {
            finish();
        } else if (c == '\f') {
            line += "<FF>";
        } else {
            line += c;
        }
    }
    if (!line.empty()) finish();
    return lines;
}

Run run(ProgramFunction fn, const ProjectFolder& folder, VirtualTerminal& term) {
    ConfigFile file = ConfigFile::load(folder.root());
    Config cfg = startup(folder.root(), file);
    // Comes before the program function, so that the function starts after any interrupted commit
    // has been dealt with.
    finish_interrupted_commit(cfg);
    CapturePrinter printer;
    Environment env{cfg, file, term, printer, {}};
    Run r;
    try {
        r.next = fn(env);
    } catch (const Abandoned&) {
        // An abandoned program counts as a return to the menu, and what it printed so far is still
        // returned; other exceptions pass through to the test.
        r.next = "MENU";
    }
    r.printed = printer.out;
    return r;
}

}  // namespace kaldex::test
