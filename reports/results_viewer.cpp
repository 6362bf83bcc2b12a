#include "results_viewer.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/results.h"
#include "common/screen.h"
#include "results_data.h"

namespace kaldex::reports {

namespace {

constexpr int kLastLine = 22;  // the line counter value of a full page
constexpr const char* kNumber = "###";
constexpr const char* kDisplacement = "###.######";
constexpr const char* kAction = "##########";

enum class ViewSection { displacements = 1, end_actions = 2, supports = 3 };

// What the user chose at a pause or a section end.
enum class Choice { go_on, skip, leave };

// The word of the pause prompt: the next section, held in eight characters.
std::string pause_word(ViewSection s) {
    const char* word = s == ViewSection::displacements ? "MEMBERS"
                       : s == ViewSection::end_actions ? "SUPPORTS "
                                                       : "Cancel";
    std::string w(word);
    w.resize(8, ' ');
    return w;
}

const char* section_end_prompt(ViewSection s) {
    switch (s) {
        case ViewSection::displacements:
            return "Press any key to Continue   [ * --> MEMBERS ]";
        case ViewSection::end_actions:
            return "Press any key to Continue   [ * --> SUPPORTS ]";
        default:
            return "Press any key to Continue   [ * --> Cancel ]";
    }
}

class Viewer {
  public:
    Viewer(Environment& env, const ReportGeometry& g)
        : env_(env), s_(env.console, env.config), g_(g), factor_(displacement_factor(env.config)) {}

    // Shows a selected case with fixed-end actions: its results, or that it is not analysed
    // when it has none; false when the user left on the way.
    bool show_case(int i, const std::optional<ResultsFile>& r) {
        title_ = load_case(i).title;
        if (!r) return not_analysed();
        results_ = &*r;

        std::vector<int> all_joints, members, supports;
        for (int j = 1; j <= g_.nj; ++j) all_joints.push_back(j);
        for (int m = 1; m <= g_.nm; ++m) members.push_back(m);
        for (int j = 1; j <= g_.nj; ++j) {
            if (g_.is_restrained(j)) supports.push_back(j);
        }
        if (section(ViewSection::displacements, all_joints) == Choice::leave) return false;
        if (section(ViewSection::end_actions, members) == Choice::leave) return false;
        return section(ViewSection::supports, supports) != Choice::leave;
    }

    void finish() { s_.newline(); }

  private:
    Choice section(ViewSection sec, const std::vector<int>& entries) {
        const bool member = sec == ViewSection::end_actions;
        page(sec);
        for (std::size_t idx = 0; idx < entries.size(); ++idx) {
            entry(sec, entries[idx]);
            lines_ += member ? 2 : 1;
            if (lines_ + (member ? 4 : 3) > kLastLine) lines_ = kLastLine;
            // The support list ends at the last joint; a pause may come before it.
            const bool last =
                sec == ViewSection::supports ? entries[idx] == g_.nj : idx + 1 == entries.size();
            if (last) break;
            if (lines_ < kLastLine) continue;
            Choice c =
                prompt(std::string("Press any key to Continue   [ * --> ") + pause_word(sec) + "]");
            if (c == Choice::leave) return Choice::leave;
            if (c == Choice::skip) {
                return sec == ViewSection::supports ? Choice::leave : Choice::go_on;
            }
            page(sec);
        }
        return section_end(sec);
    }

    Choice section_end(ViewSection sec) {
        int key = 0;
        Choice c = prompt(section_end_prompt(sec), &key);
        if (c == Choice::leave) return Choice::leave;
        if (sec == ViewSection::supports) return c == Choice::skip ? Choice::leave : Choice::go_on;
        if (c == Choice::go_on) {
            s_.newline();
            s_.text(" " + shown_key(key));
            s_.newline();
        }
        return Choice::go_on;
    }

    // A rule, the prompt, one key. "*" is echoed and ends the line; any other key is left to
    // the caller; Ctrl-C ends the line and leaves.
    Choice prompt(const std::string& text, int* key_out = nullptr) {
        s_.rule('~', 79);
        s_.at(18, text);
        int key = read_key();
        if (key_out != nullptr) *key_out = key;
        if (key == kKeyCtrlC) {
            s_.newline();
            return Choice::leave;
        }
        if (key == '*') {
            s_.text(" *");
            s_.newline();
            return Choice::skip;
        }
        return Choice::go_on;
    }

    // Special keys (arrows, function keys) do not count as a key press.
    int read_key() {
        for (;;) {
            int k = s_.read_key();
            if (k != kKeySpecial) return k;
        }
    }

    // Echo of a pressed key: printable characters only, never control bytes.
    static std::string shown_key(int key) {
        return key >= 32 && key < 127 ? std::string(1, static_cast<char>(key)) : " ";
    }

    void page_header() {
        s_.erase();
        s_.newline();
        s_.rule('*', 62, 10);
        s_.at(10, "|");
        s_.line_at(71, "|");
        s_.rule('*', 62, 10);
        s_.line_at(10, g_.name);
        s_.at(10, g_.date);
        s_.line_at(49, std::string("CASE --> ") + title_);
        s_.line();
        lines_ = 6;
    }

    // A line of texts at their columns.
    struct Place {
        int column;
        std::string text;
    };
    void places(const std::vector<Place>& line) {
        for (const Place& p : line) s_.at(p.column, p.text);
        s_.newline();
    }

    void page(ViewSection sec) {
        page_header();
        const std::string force = env_.config.force_unit();
        const std::string length = env_.config.length_unit();
        switch (sec) {
            case ViewSection::displacements:
                places({{33, "JOINT DISPLACEMENTS"}});
                places({});
                places({{14, "JOINT #"}, {32, "X  Disp."}, {47, "Y  Disp."}, {61, "Z  Rot"}});
                places({{14, "======="}, {32, "========"}, {47, "========"}, {60, "========"}});
                break;
            case ViewSection::end_actions:
                places({{31, "MEMBER END-ACTIONS"}});
                places({});
                places({{9, "MEMBER"},
                        {23, "END"},
                        {34, "Axial F."},
                        {49, "Shear F."},
                        {66, "Moment"}});
                places({{9, "======="},
                        {21, "======="},
                        {34, "========"},
                        {48, "========="},
                        {65, "======="}});
                break;
            case ViewSection::supports:
                places({{35, "SUPPORT ACTIONS"}});
                places({});
                places({{6, "JOINT #"},
                        {19, "Horizontal F. [" + force + "]"},
                        {41, "Vertical F. [" + force + "]"},
                        {61, "Moment  [" + force + "-" + length + "]"}});
                places({{6, "======="},
                        {19, "=================="},
                        {41, "================"},
                        {61, "==============="}});
                break;
        }
        lines_ += 4;
    }

    void values(const char* format, const Triple& v, int c1, int c2, int c3) {
        s_.at(c1, hash_format(format, v[0]));
        s_.at(c2, hash_format(format, v[1]));
        s_.line_at(c3, hash_format(format, v[2]));
    }

    void entry(ViewSection sec, int n) {
        switch (sec) {
            case ViewSection::displacements:
                s_.at(16, hash_format(kNumber, n));
                values(kDisplacement, printed_displacement(results_->joints[n - 1], factor_), 30,
                       45, 58);
                break;
            case ViewSection::end_actions: {
                const SixValues& a = results_->members[n - 1];
                s_.at(11, hash_format(kNumber, n));
                s_.at(23, hash_format(kNumber, g_.member_joints[n - 1].j));
                values(kAction, printed_end_j(a), 32, 47, 62);
                s_.at(23, hash_format(kNumber, g_.member_joints[n - 1].k));
                values(kAction, printed_end_k(a), 32, 47, 62);
                break;
            }
            case ViewSection::supports:
                s_.at(8, hash_format(kNumber, n));
                values(kAction, printed_support(results_->reactions[n - 1]), 21, 43, 63);
                break;
        }
    }

    // A case with fixed-end actions but no results file: the analysis did not finish.
    // Answered like the end of a case: "*" or Ctrl-C leaves, any other key goes on.
    bool not_analysed() {
        page_header();
        s_.line_at(30, "*** NOT ANALYSED ***");
        return prompt(section_end_prompt(ViewSection::supports)) == Choice::go_on;
    }

    Environment& env_;
    Screen s_;
    const ReportGeometry& g_;
    float factor_;
    const char* title_ = "";
    const ResultsFile* results_ = nullptr;
    int lines_ = 0;
};

// A selected case with fixed-end actions is shown, with its results or as not analysed; one
// without them is passed over.
struct ViewedCase {
    bool shown = false;
    std::optional<ResultsFile> results;
};

}  // namespace

ProgramName results_viewer(Environment& env) {
    const ReportGeometry g = read_report_geometry(env.config);
    // Every selected case is read before the first page is shown: a damaged file stops the
    // viewer before it has shown anything.
    std::array<ViewedCase, kCases + 1> cases;
    for (int i = 1; i <= kCases; ++i) {
        if (!case_selected(env.file, g, i) || empty_or_missing(empo_file(env.config, i))) continue;
        cases[i] = {true, read_results_file(solu_file(env.config, i), g.nj, g.nm)};
    }
    Viewer viewer(env, g);
    for (int i = 1; i <= kCases; ++i) {
        if (cases[i].shown && !viewer.show_case(i, cases[i].results)) return programs::kMenu;
    }
    viewer.finish();
    return programs::kMenu;
}

}  // namespace kaldex::reports
