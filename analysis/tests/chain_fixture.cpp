/*
 * Runs analysis programs on a project folder and reads the portal's expected results into numbers
 * with tolerances. The chain runner follows the name each program hands over, looking it up in a
 * table of four, and keeps every run in order. The parser walks the expected-results text line by
 * line, carrying the current case and section forward to the rows beneath.
 */
#include "analysis/tests/chain_fixture.h"

#include <cmath>
#include <sstream>

#include "analysis/analysis_programs.h"

namespace kaldex::test {

using namespace analysis;

ProgramRun run_program_fn(ProgramFunction fn, const ProjectFolder& folder) {
    VirtualTerminal term(folder.config());
    Run r = run(fn, folder, term);
    return {r.next, term.screen(), term.transcript(), term.bells()};
}

std::vector<ProgramRun> run_chain(const ProjectFolder& folder) {
    const std::map<std::string, ProgramFunction> chain = {{"KALDEXMX", stiffness_matrix_program},
                                                          {"KALDEX06", fixed_end_actions_program},
                                                          {"KALDEX07", displacements_program},
                                                          {"KALDEX08", end_actions_program}};
    std::vector<ProgramRun> runs;
    std::string next = "KALDEXMX";
    // Ends at the first name outside the table, such as MENU or the empty name of a stopped
    // program; an exception leaves at once and discards the runs collected.
    while (chain.count(next)) {
        runs.push_back(run_program_fn(chain.at(next), folder));
        next = runs.back().next;
    }
    return runs;
}

namespace {

Expected expected_of(const std::string& token) {
    Expected e;
    e.value = std::stod(token);
    const std::size_t point = token.find('.');
    const std::size_t exp = token.find_first_of("eE");
    const std::size_t end = exp == std::string::npos ? token.size() : exp;
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(end - point - 1);
    const int exponent = exp == std::string::npos ? 0 : std::stoi(token.substr(exp + 1));
    // For 12.5E3, one decimal and exponent 3 give 0.5 * 10^2 = 50, half of the last digit's 100.
    e.half_unit = 0.5 * std::pow(10.0, exponent - decimals);
    return e;
}

}  // namespace

std::map<std::string, ExpectedCase> portal_expected() {
    std::map<std::string, ExpectedCase> out;
    std::string current;
    int section = -1;
    for (std::string line : source_lines(std::string(kPortal) + "expected-results.txt")) {
        if (line.rfind("case ", 0) == 0) {
            current = line.substr(5, 4);
            section = -1;
            continue;
        }
        if (line.find("displacements") != std::string::npos)
            section = 0;
        else if (line.find("end-actions") != std::string::npos)
            section = 1;
        else if (line.find("reactions") != std::string::npos)
            section = 2;
        if (current.empty() || line.find('[') == std::string::npos) continue;
        // With brackets blanked, the stream splits the row at spaces; a leftover word would make
        // std::stod throw.
        for (char& c : line) {
            if (c == '[' || c == ']') c = ' ';
        }
        std::istringstream ss(line);
        std::vector<Expected> row;
        for (std::string token; ss >> token;) row.push_back(expected_of(token));
        // The entry is created by its first row, so a case without rows is absent from the map.
        ExpectedCase& e = out[current];
        (section == 0 ? e.joints : section == 1 ? e.members : e.reactions).push_back(row);
    }
    return out;
}

}  // namespace kaldex::test
