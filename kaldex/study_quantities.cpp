/*
 * Turns a list of quantity names into StudyQuantity entries, each pairing a function for the
 * column headings with one for a folder's cells. The moment and the drift are worked out here from
 * the project's results by offering every candidate to a Largest, which also remembers where it
 * occurred. The other three go through stored(), which reads an analysis document, puts a word in
 * the first cell when the document cannot be used, and otherwise hands it to a reader. Headings
 * and cells of a quantity must agree in number, or the columns of the table shift.
 */
#include "kaldex/study_quantities.h"

#include <cmath>

#include "common/errors.h"
#include "common/load_cases.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "common/short_number.h"
#include "kaldex/command.h"
#include "post/project_stations.h"

namespace kaldex::cli {

namespace {

std::string number(double v) {
    return short_number(v, 6);
}

std::string with_unit(const std::string& name, const Unit& unit) {
    return name + " (" + std::string(unit.plain_label) + ")";
}

// Keeps the largest magnitude offered and its place; the sign is dropped. Starting at -1 lets a
// result of exactly 0 count as a result, so a negative value means that nothing was offered. On a
// tie the first place offered stays, and a NaN never replaces anything because its comparison is
// false.
struct Largest {
    double value = -1;
    std::string at;
    void offer(double v, const std::string& where) {
        if (std::fabs(v) > value) {
            value = std::fabs(v);
            at = where;
        }
    }
};

// Two cells, value and place. The factor is applied only here, so the comparisons before it are
// all made in the unit of the results.
std::vector<std::string> largest_cells(const Largest& l, double factor) {
    if (l.value < 0) return {"no results", ""};
    return {number(l.value * factor), l.at};
}

std::vector<std::string> max_moment(const Config&, const ProjectResults& p, const Units& u) {
    Largest l;
    const std::vector<Combination> combinations = post::usable_combinations(p);
    if (!combinations.empty()) {
        const auto members = post::combined_stations(p, combinations);
        for (std::size_t m = 0; m < members.size(); ++m) {
            for (std::size_t i = 0; i < combinations.size(); ++i) {
                // by_combination runs parallel to the vector given to combined_stations, so the
                // same index i picks the stations and the name.
                for (const post::StationValues& s : members[m].by_combination[i]) {
                    l.offer(s.m, combinations[i].name() + " member " + std::to_string(m + 1));
                }
            }
        }
    } else {
        for (const CaseResults& c : p.cases) {
            const auto members = post::case_stations(p, c);
            for (std::size_t m = 0; m < members.size(); ++m) {
                for (const post::StationValues& s : members[m]) {
                    l.offer(s.m, std::string(kCaseCodes[c.case_index]) + " member " +
                                     std::to_string(m + 1));
                }
            }
        }
    }
    return largest_cells(l, u.unit(Quantity::moment).factor);
}

// Drift is component 0 of a joint's displacement, compared by magnitude over all joints.
std::vector<std::string> max_drift(const Config&, const ProjectResults& p, const Units& u) {
    Largest l;
    const std::vector<Combination> combinations = post::usable_combinations(p);
    const int joints = p.geometry.nj();
    if (!combinations.empty()) {
        for (const Combination& c : combinations) {
            for (int j = 0; j < joints; ++j) {
                // The cases are superposed before the magnitude is taken, so opposite movements
                // cancel: factors 1 and 1.5 on 0.004 and -0.002 give 0.001, not 0.007. Offering
                // each case's share by itself would lose this.
                double dx = 0;
                for (const CaseResults& r : p.cases) {
                    // The factors are stored from index 0 while case_index counts from 1, hence
                    // the -1.
                    dx += double(c.factors[static_cast<std::size_t>(r.case_index - 1)]) *
                          r.results.joints[static_cast<std::size_t>(j)][0];
                }
                l.offer(dx, c.name() + " joint " + std::to_string(j + 1));
            }
        }
    } else {
        for (const CaseResults& r : p.cases) {
            for (int j = 0; j < joints; ++j) {
                l.offer(r.results.joints[static_cast<std::size_t>(j)][0],
                        std::string(kCaseCodes[r.case_index]) + " joint " + std::to_string(j + 1));
            }
        }
    }
    return largest_cells(l, u.unit(Quantity::displacement).factor);
}

// The cells of a quantity a stored result document gives: its state where it is not current.
using FromDocument = std::function<std::vector<std::string>(const nlohmann::json&)>;
// Gives exactly `columns` cells (at least 1, since the first one takes the message) whatever state
// the result is in, so one folder without a usable result does not break its row or stop the
// study.
std::vector<std::string> stored(const Config& cfg, const ProjectFile& file, std::size_t columns,
                                const FromDocument& read) {
    std::vector<std::string> cells(columns);
    const StoredResult r = read_result(cfg, file);
    if (r.state == ResultState::missing) {
        cells.front() = "not computed";
    } else if (r.state == ResultState::stale) {
        cells.front() = "stale (" + r.why + ")";
    } else {
        // The readers use at() and get() without checks of their own: a missing key or a wrong
        // type throws, and the catch here turns it into a cell. The assignment has not happened
        // then, so the empty cells are still there to take the word.
        try {
            cells = read(r.body);
        } catch (const nlohmann::json::exception&) {
            cells.front() = "unreadable";
        }
        // Fills up with empty cells when a reader gives fewer than the headings need.
        cells.resize(columns);
    }
    return cells;
}

// The readers of the analyses' documents (their layouts are set by the programs that write
// them: second_order/, design/, modes/).
std::vector<std::string> lowest_critical_factor(const nlohmann::json& doc) {
    double best = INFINITY;
    std::string at;
    for (const nlohmann::json& c : doc.at("combinations")) {
        // A combination without a factor, or with null for it, is passed over and does not count
        // as 0, which would otherwise be the lowest.
        if (!c.contains("critical_load_factor") || c["critical_load_factor"].is_null()) continue;
        const double f = c["critical_load_factor"].get<double>();
        if (f < best) {
            best = f;
            at = c.at("name").get<std::string>();
        }
    }
    if (at.empty()) return {"none", ""};
    return {number(best), at};
}

std::vector<std::string> largest_utilisation(const nlohmann::json& doc) {
    // Below any real utilisation, so that a member at 0 is still reported and "none" is left for a
    // document without members.
    double largest = -1;
    std::string at;
    for (const nlohmann::json& m : doc.at("members")) {
        const double u = m.at("utilisation").get<double>();
        if (u > largest) {
            largest = u;
            at = "member " + std::to_string(m.at("member").get<int>());
        }
    }
    if (largest < 0) return {"none", ""};
    return {number(largest), at};
}

// Takes the first entry of modes as it stands, without comparing periods: the result depends on
// the order in which the document lists them.
std::vector<std::string> first_period(const nlohmann::json& doc) {
    const nlohmann::json& modes = doc.at("modes");
    if (modes.empty()) return {"none"};
    return {number(modes.at(0).at("period").get<double>())};
}

// The one place where a name is tied to its headings and cells. A new quantity needs a branch here
// and its name in kStudyQuantityNames, which the error message prints. The count given to stored()
// must equal the number of headings in the same branch.
StudyQuantity quantity(std::string_view name) {
    if (name == "max-moment") {
        return {"max-moment",
                [](const Units& u) {
                    return std::vector<std::string>{
                        with_unit("max_moment", u.unit(Quantity::moment)), "max_moment_at"};
                },
                max_moment};
    }
    if (name == "max-drift") {
        return {"max-drift",
                [](const Units& u) {
                    return std::vector<std::string>{
                        with_unit("max_drift", u.unit(Quantity::displacement)), "max_drift_at"};
                },
                max_drift};
    }
    if (name == "critical-factor") {
        return {"critical-factor",
                [](const Units&) {
                    return std::vector<std::string>{"critical_factor", "critical_factor_at"};
                },
                [](const Config& cfg, const ProjectResults&, const Units&) {
                    return stored(cfg, second_order_file(cfg), 2, lowest_critical_factor);
                }};
    }
    if (name == "utilisation") {
        return {"utilisation",
                [](const Units&) {
                    return std::vector<std::string>{"utilisation", "utilisation_at"};
                },
                [](const Config& cfg, const ProjectResults&, const Units&) {
                    return stored(cfg, design_file(cfg), 2, largest_utilisation);
                }};
    }
    if (name == "period") {
        return {"period", [](const Units&) { return std::vector<std::string>{"period (s)"}; },
                [](const Config& cfg, const ProjectResults&, const Units&) {
                    return stored(cfg, modes_file(cfg), 1, first_period);
                }};
    }
    throw UsageError("--what " + shown_line(name) + ": not a quantity (" + kStudyQuantityNames +
                     ")");
}

}  // namespace

std::vector<StudyQuantity> study_quantities(std::string_view names) {
    std::vector<StudyQuantity> out;
    std::size_t start = 0;
    // `<=` and not `<`, so that an empty list or a trailing comma still yields an empty name,
    // which quantity() refuses. With "period,utilisation" (18 characters) the second name ends at
    // 18, start becomes 19 and the loop ends. A name given twice gives its columns twice.
    while (start <= names.size()) {
        const std::size_t end = std::min(names.find(',', start), names.size());
        out.push_back(quantity(names.substr(start, end - start)));
        start = end + 1;
    }
    return out;
}

}  // namespace kaldex::cli
