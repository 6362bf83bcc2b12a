#pragma once
// Test double of the terminal: scripted keys and a virtual 80x24 screen that interprets the
// configured screen sequences (and the cursor moves of the console layer), so that tests can
// assert what stands at a row and column.
#include <filesystem>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/console.h"
#include "common/printer.h"
#include "common/program.h"

namespace kaldex::test {

class VirtualTerminal : public Console {
  public:
    static constexpr int kRows = 24, kColumns = 80;
    explicit VirtualTerminal(const Config& cfg, std::string keys = "");

    // Keys still to come; "\r" is Enter, "\x03" Ctrl-C, "\x08" back-space.
    void type(const std::string& keys) { keys_ += keys; }
    std::size_t keys_left() const { return keys_.size() - next_; }

    // Screen contents: row from 1 to 24, the text of that row (80 characters, blank filled).
    std::string row(int r) const;
    // Text of `length` characters at row r from column c (both from 1).
    std::string at(int r, int c, int length) const;
    std::string screen() const;  // all 24 rows, trailing blanks cut, joined by "\n"
    // Does any row contain the text?
    bool shows(const std::string& text) const;
    int cursor_row() const { return row_; }
    int cursor_column() const { return col_; }
    int bells() const { return bells_; }
    int erases() const { return erases_; }
    bool cursor_is_visible() const { return visible_; }
    // Everything written, as bytes (for the order of output).
    const std::string& transcript() const { return transcript_; }

    void write(std::string_view bytes) override;
    int read_key() override;
    void cursor_up(int n) override;
    void move_to(int row, int column) override;
    void cursor_visible(bool on) override { visible_ = on; }
    void pause_briefly() override {}

  private:
    void put(char c);
    void line_feed();
    void clear();
    std::vector<std::string> seqs_;  // erase, line-up, bell, back-space
    std::vector<std::string> cells_;
    std::string keys_, transcript_;
    std::size_t next_ = 0;
    int row_ = 1, col_ = 1, bells_ = 0, erases_ = 0;
    bool visible_ = false;
};

// A project folder for one test: a fresh temporary directory with a KALDEX.INF (ANSI
// sequences, drive B, the given unit system), removed afterwards.
class ProjectFolder {
  public:
    explicit ProjectFolder(int unit_system = 1, char drive = 'B');
    ~ProjectFolder();
    const std::filesystem::path& root() const { return root_; }
    Config config() const;
    // Copies a file (path relative to the source tree) into the project (on the drive for drive !=
    // 0).
    void copy_data(const std::string& source_relative, const std::string& name,
                   bool on_drive = true);
    void write(const std::string& relative, const std::string& contents);
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Sets a 5-byte record of KALDEX.INF.
    void set_record(int n, const ConfigRecord& r);

  private:
    std::filesystem::path root_;
};

// The delivered KALDEX.INF contents with the given drive and unit system.
std::string default_config_bytes(char drive = 'B', int unit_system = 1);

// Printed text as lines: form feeds shown as "<FF>", trailing blanks cut (they do not show on
// paper). Expected pages kept as text files are read the same way.
std::vector<std::string> printed_lines(const std::string& printed);

// Runs a program function on a virtual terminal and a captured printer.
struct Run {
    std::string next;  // program handed over to
    std::string printed;
};
Run run(ProgramFunction fn, const ProjectFolder& folder, VirtualTerminal& term);

}  // namespace kaldex::test
