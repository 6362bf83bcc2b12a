/*
 * Parses the printed results and envelope reports back into maps of numbers, so that tests can
 * compare values instead of page text. The text is first cut into lines, then read by fixed
 * columns counted from 1, with field() accepting a number only where it fits its column exactly.
 * Both readers are small state machines: a heading line selects the case or member that the
 * following lines fill, and lines that do not parse as an entry are passed over.
 */
#include "e2e_report.h"

#include <cstdlib>

namespace kaldex::test {

namespace {

std::string trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool starts(const std::string& line, const std::string& prefix) {
    return line.rfind(prefix, 0) == 0;
}

// Three numbers of the given width at the given columns.
std::optional<std::array<double, 3>> three(const std::string& line, std::array<int, 3> cols,
                                           int width) {
    std::array<double, 3> v{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto x = field(line, cols[i], width);
        // One unreadable number rejects the whole line, which is how headings and rules between
        // entries are skipped.
        if (!x) return std::nullopt;
        v[i] = *x;
    }
    return v;
}

// A number right after a label ("MEMBER #:  7", "End  2"): the field holds it, right-aligned.
std::optional<double> after_label(const std::string& line, int col, int width) {
    std::string f = text_at(line, col, width);
    std::string t = trim(f);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // The number must end in the field's last column: "  7" reads as 7, "7  " as nothing. Unlike
    // field(), the neighbouring columns are not checked, since a label may touch the number.
    if (t.empty() || *end != '\0' || f.back() == ' ') return std::nullopt;
    return v;
}

// A one-line joint entry: the joint number at 16 and three values.
void read_joint(const std::string& line, std::array<int, 3> cols, int width,
                std::map<int, std::array<double, 3>>& into) {
    auto j = field(line, 16, 3);
    auto v = three(line, cols, width);
    if (j && v) into[static_cast<int>(*j)] = *v;
}

enum class Section { none, joint_loads, fixed_end, displacements, end_actions, supports };

Section section_of(const std::string& title) {
    if (title == "JOINT LOADS") return Section::joint_loads;
    if (title == "MEMBER FIXED END-ACTIONS") return Section::fixed_end;
    if (title == "JOINT DISPLACEMENTS") return Section::displacements;
    if (title == "MEMBER END-ACTIONS") return Section::end_actions;
    if (title == "SUPPORT ACTIONS") return Section::supports;
    return Section::none;
}

// The two-line member entries of the fixed-end actions and the end-actions.
struct MemberReader {
    // Number of the entry whose first line has been read, 0 when none is open.
    int member = 0;
    MemberLines lines;
    // A line with a number at columns 11 to 13 opens an entry with end J; the next readable line
    // that is blank there supplies end K.
    void read(const std::string& line, std::map<int, MemberLines>& into) {
        auto values = three(line, {32, 47, 62}, 10);
        auto joint = field(line, 23, 3);
        if (!values || !joint) return;
        if (auto m = field(line, 11, 3)) {
            member = static_cast<int>(*m);
            lines = MemberLines{static_cast<int>(*joint), 0, {}};
            // Values 0 to 2 belong to end J, 3 to 5 to end K.
            for (std::size_t i = 0; i < 3; ++i) lines.values[i] = (*values)[i];
        } else if (member != 0 && trim(text_at(line, 11, 3)).empty()) {
            lines.k = static_cast<int>(*joint);
            for (std::size_t i = 0; i < 3; ++i) lines.values[i + 3] = (*values)[i];
            // Stored only now that both ends are known, so an entry without its second line leaves
            // nothing in the map. Resetting member keeps a further line from being taken as
            // another end K.
            into[member] = lines;
            member = 0;
        }
    }
};

}  // namespace

// Form feeds are dropped, so the first line of a page keeps its column positions. Trailing blanks
// stay, unlike in printed_lines().
std::vector<std::string> report_lines(const std::string& printed) {
    std::vector<std::string> out;
    std::string line;
    for (char c : printed) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else if (c != '\f' && c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

std::string text_at(const std::string& line, int col, int width) {
    // Padding makes a short line yield blanks, where substr could throw or return fewer characters
    // than the caller indexes.
    std::string padded = line;
    if (padded.size() < static_cast<std::size_t>(col - 1 + width))
        padded.resize(static_cast<std::size_t>(col - 1 + width), ' ');
    return padded.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width));
}

std::optional<double> field(const std::string& line, int col, int width) {
    // Numbers are right-aligned, so a line that stops before the field's last column cannot hold
    // one.
    if (line.size() < static_cast<std::size_t>(col - 1 + width)) return std::nullopt;
    // The columns on both sides must be blank or outside the line. For column 32 and width 10
    // these are 31 and 42; a number shifted or too wide is thus refused instead of read in part.
    if (col > 1 && line[static_cast<std::size_t>(col - 2)] != ' ') return std::nullopt;
    std::size_t after = static_cast<std::size_t>(col - 1 + width);
    if (after < line.size() && line[after] != ' ') return std::nullopt;
    std::string f = text_at(line, col, width);
    if (f.back() == ' ') return std::nullopt;
    std::string t = trim(f);
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod must use up the text, so asterisks or a number with trailing letters give no value.
    if (t.empty() || *end != '\0') return std::nullopt;
    return v;
}

std::map<std::string, CaseReport> read_results_report(const std::string& printed) {
    std::map<std::string, CaseReport> out;
    CaseReport* current = nullptr;
    Section section = Section::none;
    MemberReader members;
    for (const std::string& line : report_lines(printed)) {
        if (std::size_t at = line.find("CASE --> "); at != std::string::npos) {
            // A case heading repeated on a later page finds the same entry again and adds to it.
            // The pointer stays valid because std::map does not move its elements; 9 is the length
            // of the marker.
            current = &out[trim(line.substr(at + 9))];
            continue;
        }
        if (current == nullptr) continue;
        // The whole trimmed line must equal a title, so a title inside a longer text does not
        // switch the section.
        if (Section s = section_of(trim(line)); s != Section::none) {
            section = s;
            continue;
        }
        // Ends the section, so that number columns below this line are not taken for results of
        // the table before it.
        if (line.find("GROUP # :") != std::string::npos) section = Section::none;
        switch (section) {
            case Section::joint_loads:
                // The tables differ in their columns: the third value starts at 55 here, at 56 for
                // displacements and at 57 for supports, where the fields are also narrower.
                read_joint(line, {27, 42, 55}, 12, current->joint_loads);
                break;
            case Section::displacements:
                read_joint(line, {27, 42, 56}, 12, current->displacements);
                break;
            case Section::supports:
                read_joint(line, {29, 44, 57}, 10, current->supports);
                break;
            case Section::fixed_end:
                members.read(line, current->fixed_end);
                break;
            case Section::end_actions:
                members.read(line, current->end_actions);
                break;
            case Section::none:
                break;
        }
    }
    return out;
}

std::map<int, EnvelopeBlock> read_envelope_report(const std::string& printed) {
    std::map<int, EnvelopeBlock> out;
    EnvelopeBlock* b = nullptr;
    for (const std::string& line : report_lines(printed)) {
        if (text_at(line, 10, 9) == "MEMBER #:") {
            auto m = after_label(line, 19, 3);
            if (!m) continue;
            b = &out[static_cast<int>(*m)];
            b->member = static_cast<int>(*m);
            b->section = trim(text_at(line, 40, 16));
            // Without the label in its place the length is left unset.
            if (text_at(line, 57, 8) == "LENGTH :") b->length = after_label(line, 65, 6);
            continue;
        }
        if (b == nullptr) continue;
        if (text_at(line, 9, 3) == "End" && text_at(line, 73, 3) == "End") {
            // An end number that cannot be read becomes 0.
            b->end_j = static_cast<int>(after_label(line, 12, 3).value_or(0));
            b->end_k = static_cast<int>(after_label(line, 76, 3).value_or(0));
        } else if (starts(line, "Fu ")) {
            // All four labels must stand in their columns before the values are taken, in printed
            // order: Max and Min on the left, then Min and Max on the right. A value that does not
            // read becomes 1e30, which keeps the others in their slots.
            if (text_at(line, 9, 3) == "Max" && text_at(line, 26, 3) == "Min" &&
                text_at(line, 50, 3) == "Min" && text_at(line, 66, 3) == "Max") {
                b->fu = {field(line, 14, 9).value_or(1e30), field(line, 30, 9).value_or(1e30),
                         field(line, 54, 9).value_or(1e30), field(line, 70, 9).value_or(1e30)};
            }
        } else if (starts(line, "Asm")) {
            b->asmin = field(line, 40, 7);
        } else if (starts(line, "BAR. # 3") || starts(line, "BAR. # 4")) {
            // Kept as text under the first 8 characters, such as "BAR. # 3". The nine stations
            // start at columns 10, 18 and so on to 74, and a short line gives blanks.
            auto& texts = b->bars[line.substr(0, 8)];
            for (int s = 1; s <= 9; ++s)
                texts[static_cast<std::size_t>(s - 1)] = text_at(line, 10 + 8 * (s - 1), 5);
        } else {
            std::string label = trim(text_at(line, 1, 7));
            // Case matters here: "Vu" and "vu" are separate rows.
            if (label != "Mu-" && label != "Mu+" && label != "Vu" && label != "As-" &&
                label != "As+" && label != "X" && label != "vu")
                continue;
            std::array<double, 9> v{};
            bool all = true;
            for (int s = 1; s <= 9; ++s) {
                // Station 1 covers columns 8 to 14, station 9 columns 72 to 78.
                auto x = field(line, 8 + 8 * (s - 1), 7);
                all = all && x.has_value();
                v[static_cast<std::size_t>(s - 1)] = x.value_or(0);
            }
            // A row is stored only when all nine stations read, so the 0 filled in above for a
            // missing one does not reach the map.
            if (all) b->rows[label] = v;
        }
    }
    return out;
}

}  // namespace kaldex::test
