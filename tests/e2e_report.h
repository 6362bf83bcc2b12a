#pragma once
// Reading the printed reports back by their columns. A value counts only where its report puts
// it: right-aligned in its field, with a blank (or the line start) before the field.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kaldex::test {

std::vector<std::string> report_lines(const std::string& printed);  // form feeds dropped

// The number filling columns col .. col + width - 1 (from 1), right-aligned; nullopt when the
// field is blank, not a number, or not where the layout puts it.
std::optional<double> field(const std::string& line, int col, int width);
std::string text_at(const std::string& line, int col, int width);

// One member's two lines: joint and the three values at end J, then at end K, as printed.
struct MemberLines {
    int j = 0, k = 0;
    std::array<double, 6> values{};
};

// The results report of one load case, as printed.
struct CaseReport {
    std::map<int, std::array<double, 3>> joint_loads;  // H, V, M
    std::map<int, MemberLines> fixed_end;
    std::map<int, std::array<double, 3>> displacements;  // X, Y (cm), rotation
    std::map<int, MemberLines> end_actions;
    std::map<int, std::array<double, 3>> supports;  // H, V, M
};
// Keyed by the case title of the page headers ("[  DEAD LOAD ]").
std::map<std::string, CaseReport> read_results_report(const std::string& printed);

// One member block of the envelope report.
struct EnvelopeBlock {
    int member = 0;
    std::string section;  // "30  x  50" or "NOT  RECTANGULAR"
    std::optional<double> length;
    int end_j = 0, end_k = 0;
    std::array<double, 4> fu{};  // largest and smallest at J, smallest and largest at K
    std::map<std::string, std::array<double, 9>> rows;  // "Mu-", "Mu+", "Vu", "As-", ...
    std::optional<double> asmin;
    std::map<std::string, std::array<std::string, 9>> bars;  // "BAR. # 3", "BAR. # 4"
};
std::map<int, EnvelopeBlock> read_envelope_report(const std::string& printed);

}  // namespace kaldex::test
