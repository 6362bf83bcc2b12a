// The pictures and the report of the gable frame with a mezzanine, read by their numbers and
// positions: every value label stands within its own member's span and clear of the joints it
// shares; each member's largest value, end values and extremes are labelled; every load shows
// its value; the report holds the model and the envelope design without PRINTER.TXT; the
// equilibrium figures equal the export's; values in SI are the project's times the factor.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "common/files.h"
#include "common/load_cases.h"
#include "common/printer.h"
#include "common/program.h"
#include "common/project_files.h"
#include "drawings/drawing_program.h"
#include "drawings/drawing_set.h"
#include "drawings/label_placement.h"
#include "drawings/pictures.h"
#include "drawings/project_inputs.h"
#include "drawings/sheet.h"
#include "drawings/tests/gable_fixture.h"
#include "drawings/tests/svg_reading.h"
#include "envelope/envelope_design.h"
#include "export/export_program.h"
#include "fixtures/null_console.h"
#include "post/project_stations.h"

namespace kaldex::drawings {
namespace {

namespace fs = std::filesystem;
using test::Element;

// The project is built once and shared by the tests through static pointers. They also share its
// folder, so a file one test writes or removes stays that way for the tests that run after it.
class Gable : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The order is fixed: the inputs are read from the project's folder, and the pictures are
        // drawn from the inputs.
        project = new test::GableProject;
        inputs = new ProjectInputs(read_project_inputs(project->config()));
        pictures = new ProjectPictures(project_pictures(inputs->results, inputs->loads));
    }
    static void TearDownTestSuite() {
        delete pictures;
        delete inputs;
        // Deleting the project removes its folder as well.
        delete project;
    }
    static const ProjectResults& results() { return inputs->results; }
    static const Geometry& geometry() { return inputs->results.geometry; }
    static const DrawingFile& picture(const std::string& name) {
        for (const DrawingFile* f : pictures->all()) {
            if (f->name == name) return *f;
        }
        // The function returns a reference and has no empty value to give, so an unknown name
        // throws and the test fails with that name in the message.
        throw std::runtime_error("no picture " + name);
    }
    static test::GableProject* project;
    static ProjectInputs* inputs;
    static ProjectPictures* pictures;
};
test::GableProject* Gable::project = nullptr;
ProjectInputs* Gable::inputs = nullptr;
ProjectPictures* Gable::pictures = nullptr;

// Member m's ends on the page, from the picture's own members path (one subpath per member,
// J to K, in member order).
std::vector<std::pair<Point, Point>> member_ends(const std::vector<Element>& all) {
    const auto members = test::with(all, "class", "members");
    std::vector<std::pair<Point, Point>> out;
    // A picture without a members path gives an empty list; a caller that then looks up a member
    // with at() gets an exception.
    if (members.empty()) return out;
    for (const auto& sub : test::subpaths(members[0].attributes.at("d")))
        out.push_back({sub.front(), sub.back()});
    return out;
}

// Distance from p to the nearest point of the segment from a to b, not of the endless line. For a
// = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is hypot(3, 4) =
// 5. The ends must differ, or the division has a zero divisor.
double to_segment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Every fault of a label against its member: outside the span, at or past a joint another
// member shares, or nearer to a member meeting it than to its own.
std::vector<std::string> misplaced(const Geometry& g, const std::string& svg) {
    const auto all = test::elements(svg);
    const auto ends = member_ends(all);
    // Counts the member ends at each joint. The feet (joints 1, 8 and 9) count 1, the left eaves
    // (joint 3) 2, and joint 2, where the mezzanine meets the column, 3.
    std::map<int, int> at_joint;
    for (const Member& m : g.members) {
        ++at_joint[m.jj];
        ++at_joint[m.jk];
    }
    std::vector<std::string> faults;
    for (const Element& e : test::with(all, "class", "value")) {
        // Labels that name no member cannot be tested against one and are passed over.
        if (!e.has("data-member")) continue;
        const int m = std::stoi(e.attributes.at("data-member"));
        const auto [a, b] = ends.at(static_cast<std::size_t>(m - 1));
        // The box is worked out from anchor, text and kLabelSize, since the SVG carries no text
        // extents. It matches the drawing only while value labels are drawn at that size.
        const Box box = text_box({e.number("x"), e.number("y")}, e.text, kLabelSize,
                                 e.attributes.at("text-anchor").c_str());
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const Point t{(b.x - a.x) / len, (b.y - a.y) / len};
        double lo = 1e300, hi = -1e300;
        // Projects the four corners on the member's axis, measured from J in page units; lo and hi
        // bound the label along the member. All four are needed because the slope decides which
        // corner reaches furthest.
        for (Point c : {Point{box.left, box.top}, Point{box.right, box.top},
                        Point{box.left, box.bottom}, Point{box.right, box.bottom}}) {
            const double s = (c.x - a.x) * t.x + (c.y - a.y) * t.y;
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        const Member& mb = g.member(m);
        const std::string what = "member " + std::to_string(m) + " label \"" + e.text + "\"";
        // Overhang counts only where another member shares the joint: a label on member 1 may pass
        // the foot at joint 1, but not joint 2.
        if (at_joint[mb.jj] > 1 && lo < 0) faults.push_back(what + " reaches past joint J");
        if (at_joint[mb.jk] > 1 && hi > len) faults.push_back(what + " reaches past joint K");
        const Point centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const double own = to_segment(centre, a, b);
        for (int o = 1; o <= g.nm(); ++o) {
            const Member& ob = g.member(o);
            // Two members meet when either end of one is either end of the other. Members that
            // merely pass close by are not compared.
            const bool meets =
                o != m && (ob.jj == mb.jj || ob.jj == mb.jk || ob.jk == mb.jj || ob.jk == mb.jk);
            if (!meets) continue;
            const auto [oa, obk] = ends.at(static_cast<std::size_t>(o - 1));
            // The comparison is strict, so a label equally far from both members is no fault.
            if (to_segment(centre, oa, obk) < own)
                faults.push_back(what + " stands nearer member " + std::to_string(o));
        }
    }
    return faults;
}

// Comparing this text with an empty string makes a failure print all the faults of a picture at
// once.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

TEST_F(Gable, EveryValueLabelStandsByItsOwnMember) {
    int pictures_checked = 0;
    for (const DrawingFile* f : pictures->all()) {
        SCOPED_TRACE(f->name);
        EXPECT_EQ(joined(misplaced(geometry(), f->text)), "");
        ++pictures_checked;
    }
    // Without a lower bound the test would also pass on an empty list of pictures.
    EXPECT_GE(pictures_checked, 18);
}

// The labels of member m in a picture, by their data-x.
std::vector<const Element*> labels_of(const std::vector<Element>& labels, int m) {
    // The result points into the vector passed in, so that vector must be a named one that
    // outlives the result.
    std::vector<const Element*> out;
    for (const Element& e : labels) {
        if (e.has("data-member") && std::stoi(e.attributes.at("data-member")) == m)
            out.push_back(&e);
    }
    return out;
}

TEST_F(Gable, EachMembersLargestEndsAndExtremesAreLabelled) {
    const DrawingUnits u{true};
    for (const CaseResults& c : results().cases) {
        const FrameStations st = post::case_stations(results(), c);
        for (Diagram d : {Diagram::moment, Diagram::shear, Diagram::axial}) {
            const std::string name =
                std::string(diagram_word(d)) + "-" + kCaseCodes[c.case_index] + ".svg";
            SCOPED_TRACE(name);
            const auto all = test::elements(picture(name).text);
            const auto labels = test::with(all, "class", "value");
            const auto ends = member_ends(all);
            for (int m = 1; m <= geometry().nm(); ++m) {
                const auto& s = st[static_cast<std::size_t>(m - 1)];
                auto value = [&](const post::StationValues& v) {
                    return d == Diagram::moment ? v.m : d == Diagram::shear ? v.v : v.n;
                };
                // Both extremes start at zero. A member whose values run from -800 to -5 gets hi =
                // 0, which needs no label, so only an extreme on its own side of zero is asked
                // for.
                double largest = 0, hi = 0, lo = 0;
                for (const auto& v : s) {
                    // Sizes are compared without sign, but the signed value is kept, because
                    // data-value is matched with its sign.
                    if (std::fabs(value(v)) > std::fabs(largest)) largest = value(v);
                    hi = std::max(hi, double(value(v)));
                    lo = std::min(lo, double(value(v)));
                }
                const auto mine = labels_of(labels, m);
                // Values under 0.5 count as labelled. Otherwise a label must match within 1e-5 of
                // the value plus 0.01, which for 3000 is 0.04: room for the six digits of
                // data-value.
                auto labelled = [&](double v) {
                    if (std::fabs(v) < 0.5) return true;
                    for (const Element* e : mine) {
                        if (std::fabs(e->number("data-value") - v) <= 1e-5 * std::fabs(v) + 0.01)
                            return true;
                    }
                    return false;
                };
                // This comes before the skip for short members, so the largest value is required
                // on every member whatever its length on the page.
                EXPECT_TRUE(labelled(largest)) << "member " << m << " largest " << largest;
                const double page = std::hypot(ends[m - 1].second.x - ends[m - 1].first.x,
                                               ends[m - 1].second.y - ends[m - 1].first.y);
                // Only the end values of a member short on the page may give way.
                if (page < 30 * kUnitsPerMm) continue;
                EXPECT_TRUE(labelled(hi)) << "member " << m << " maximum " << hi;
                EXPECT_TRUE(labelled(lo)) << "member " << m << " minimum " << lo;
                EXPECT_TRUE(labelled(value(s.front()))) << "member " << m << " end J";
                EXPECT_TRUE(labelled(value(s.back()))) << "member " << m << " end K";
            }
        }
    }
}

TEST_F(Gable, ACornerMomentReadsTheSameOnBothMembers) {
    // Joint 3, the left eaves: member 2 ends there (K), member 3 starts (J).
    const auto all = test::elements(picture("moment-DEAD.svg").text);
    const auto labels = test::with(all, "class", "value");
    // Finds the text of the label at one end of member m. The tolerance at K covers the rounding
    // of data-x and of the stored length; at J the expected position is exactly zero, so it can be
    // tight.
    auto end_text = [&](int m, const char* kind_or_x) {
        for (const Element* e : labels_of(labels, m)) {
            const double x = e->number("data-x");
            const double l = geometry().member(m).length;
            if ((std::string(kind_or_x) == "K" && std::fabs(x - l) < 1e-3) ||
                (std::string(kind_or_x) == "J" && std::fabs(x) < 1e-6))
                return e->text;
        }
        return std::string("none");
    };
    // The printed texts are compared, not the data-values, because the reader has to see one
    // figure at the corner.
    EXPECT_EQ(end_text(2, "K"), end_text(3, "J"));
    EXPECT_EQ(end_text(2, "K").find('-'), std::string::npos) << "moments read as magnitudes";
}

TEST_F(Gable, EveryLoadShowsItsValue) {
    // One row for each load of the three cases. The rafters slope, so their intensity is given per
    // horizontal metre; the level mezzanine needs no such words. Wind acts on joints, so its rows
    // are looked up by data-joint.
    struct Want {
        const char* picture;
        const char* kind;
        const char* key;  // data-member or data-joint
        int number;
        const char* text;
    } want[] = {
        {"loads-DEAD.svg", "intensity", "data-member", 3, "2000 kgf/m per horizontal m"},
        {"loads-DEAD.svg", "intensity", "data-member", 4, "2000 kgf/m per horizontal m"},
        {"loads-DEAD.svg", "intensity", "data-member", 5, "2000 kgf/m per horizontal m"},
        {"loads-DEAD.svg", "intensity", "data-member", 6, "2000 kgf/m per horizontal m"},
        {"loads-LIVE.svg", "intensity", "data-member", 10, "1500 kgf/m"},
        {"loads-LIVE.svg", "point-load", "data-member", 10, "3000 kgf"},
        {"loads-WIND.svg", "joint-force-x", "data-joint", 3, "800 kgf"},
        {"loads-WIND.svg", "joint-force-x", "data-joint", 7, "400 kgf"},
    };
    for (const Want& w : want) {
        const auto labels =
            test::with(test::elements(picture(w.picture).text), "data-kind", w.kind);
        bool found = false;
        for (const Element& e : labels) {
            // Number and text must agree on the same label. Each label of the kind has to carry
            // the key, as at() throws otherwise.
            const bool match =
                e.attributes.at(w.key) == std::to_string(w.number) && e.text == w.text;
            // The loop goes on after a match, so that the position of each further matching label
            // is checked too.
            found = found || match;
            // A member's load label says where along the member it stands.
            if (match && w.key == std::string("data-member")) {
                const double x = e.number("data-x");
                EXPECT_GE(x, 0) << w.text;
                EXPECT_LE(x, geometry().member(w.number).length + 1e-3) << w.text;
                if (std::string(w.kind) == "point-load") {
                    // The load stands in the middle of the 10 m mezzanine.
                    EXPECT_NEAR(x, 5, 1e-3);
                }
            }
        }
        EXPECT_TRUE(found) << w.picture << " " << w.kind << " " << w.number << " " << w.text;
    }
}

TEST_F(Gable, EnvelopesLabelEachMembersLargestAndSmallestWithItsCombination) {
    for (const char* name : {"envelope-moment.svg", "envelope-shear.svg"}) {
        SCOPED_TRACE(name);
        const bool moment = std::string(name) == "envelope-moment.svg";
        const auto labels = test::with(test::elements(picture(name).text), "class", "value");
        for (int m = 1; m <= geometry().nm(); ++m) {
            const auto& env = pictures->envelope_members[static_cast<std::size_t>(m - 1)].stations;
            const int a = moment ? post::kM : post::kV;
            // The search starts from the first station rather than from zero, so a maximum that is
            // negative, or a minimum that is positive, is still found and asked for.
            post::Governing hi = env[0].max[a], lo = env[0].min[a];
            for (const auto& e : env) {
                // Being strict, the comparison keeps the earliest station on a tie, and with it
                // that station's combination.
                if (e.max[a].value > hi.value) hi = e.max[a];
                if (e.min[a].value < lo.value) lo = e.min[a];
            }
            for (const auto& [curve, g] : {std::pair{"max", hi}, std::pair{"min", lo}}) {
                // Values this close to zero need no label.
                if (std::fabs(g.value) < 0.5) continue;
                bool found = false;
                for (const Element* e : labels_of(labels, m)) {
                    // Curve, value and combination must all be right on one label; three labels
                    // that each have one of them right do not count.
                    found = found || (e->attributes.at("data-curve") == curve &&
                                      std::fabs(e->number("data-value") - g.value) <=
                                          1e-5 * std::fabs(g.value) &&
                                      e->attributes.at("data-combination") ==
                                          "C" + std::to_string(g.combination));
                }
                EXPECT_TRUE(found) << "member " << m << " " << curve << " " << g.value;
            }
        }
    }
}

// Writes the pictures and the report into the project's folder and returns the report's HTML. Each
// call uses the same path, so an earlier report survives only in the string returned for it.
std::string report_text(const Config& cfg, UnitChoice units = UnitChoice::project) {
    const fs::path out = cfg.root / "report.html";
    std::ostringstream notes;
    write_pictures(cfg, {true, out, units}, notes);
    return read_file({out, out.string()});
}

TEST_F(Gable, TheReportHoldsTheModelAndTheDesignWithoutThePrinterFile) {
    // Removing a file that is not there is no error, so this works whether or not an earlier test
    // left one.
    fs::remove(project->root() / "PRINTER.TXT");
    const std::string html = report_text(project->config());
    // The bytes C3 97 are the multiplication sign in UTF-8. The space after them ends the hex
    // escape, which would otherwise take in the digits that follow.
    for (const char* part : {"id=\"joints\"", "id=\"members\"", "id=\"sections\"", "id=\"loads\"",
                             "id=\"combinations\"", "1: 30 \xC3\x97 60 cm", "2: 30 \xC3\x97 50 cm",
                             "class=\"member-loads\"", "vertical, per horizontal projection",
                             "first order", "class=\"checksum\"", "id=\"design-member-10\"",
                             "id=\"design-member-3\"", "class=\"design-member\""}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
    }
    EXPECT_NE(html.find("data-value=\"2000\">2000</td>"), std::string::npos)
        << "the dead load's intensity in the load table";
    // The closing quote belongs to the search, or design-member-10 would match. Columns stand at
    // 90°, past the limit angle of 25°, while the rafters rise 2 m in 5 m, about 21.8°, and count
    // as beams.
    EXPECT_EQ(html.find("id=\"design-member-1\""), std::string::npos) << "a column is no beam";
}

TEST_F(Gable, WithoutTheLoadIntegrationTheDesignSectionSaysSo) {
    // A project of its own, because the other tests need EQUIV.DAT in the shared folder.
    test::GableProject fresh;
    fs::remove(equiv_file(fresh.config()).path);
    const std::string html = report_text(fresh.config());
    EXPECT_NE(html.find("EQUIV.DAT is not there: the load integration has not run"),
              std::string::npos);
}

// The numbers of the report's table rows with the given class, by row: data-value of each cell.
std::vector<std::vector<double>> table_values(const std::string& html, const std::string& cls) {
    std::vector<std::vector<double>> rows;
    std::size_t at = 0;
    // The quote after the class name makes this match a class attribute of exactly that name.
    while ((at = html.find("<table class=\"" + cls + "\"", at)) != std::string::npos) {
        const std::size_t end = html.find("</table>", at);
        std::size_t r = at;
        while ((r = html.find("<tr>", r)) != std::string::npos && r < end) {
            const std::size_t re = html.find("</tr>", r);
            std::vector<double> row;
            std::size_t v = r;
            while ((v = html.find("data-value=\"", v)) != std::string::npos && v < re) {
                // Steps over data-value=" (12 characters) to the first character of the number.
                v += 12;
                row.push_back(std::stod(html.substr(v, html.find('"', v) - v)));
            }
            // Rows without numbers, such as headings, are dropped, so an index into the result
            // counts data rows only.
            if (!row.empty()) rows.push_back(row);
            r = re;
        }
        // Going on after the table gathers further tables of the same class into the same list,
        // one after another.
        at = end;
    }
    return rows;
}

// The printed envelope report's rows of member m: "Mu-", "Mu+", "Vu" to their nine numbers.
std::map<std::string, std::vector<double>> printed_rows(const std::string& printout, int m) {
    std::map<std::string, std::vector<double>> rows;
    std::size_t at = 0;
    // The member number is read from the six characters after the nine of the heading; stoi skips
    // leading blanks.
    while ((at = printout.find("MEMBER #:", at)) != std::string::npos &&
           std::stoi(printout.substr(at + 9, 6)) != m) {
        // Without this step the same heading would be found again and the loop would not end.
        at += 9;
    }
    if (at == std::string::npos) return rows;
    std::istringstream in(printout.substr(at));
    std::string line;
    // Reading stops after the heading and eleven more lines, which keeps the scan from running on
    // through the rest of the printout.
    for (int i = 0; i < 12 && std::getline(in, line); ++i) {
        // "Vu " is padded to three characters like the others, so one substr(3) serves all rows;
        // the map's key keeps the blank.
        for (const char* row : {"Mu-", "Mu+", "Vu "}) {
            if (line.rfind(row, 0) != 0) continue;
            std::istringstream values(line.substr(3));
            for (double v; values >> v;) rows[std::string(row, 3)].push_back(v);
        }
    }
    return rows;
}

TEST_F(Gable, TheDesignNumbersAreThoseTheEnvelopeReportPrints) {
    NullConsole console;
    CapturePrinter printer;
    const ConfigFile file = ConfigFile::load(project->root());
    Environment env{project->config(), file, console, printer, {}};
    // Prints the envelope report into the capturing printer, from the same folder the HTML report
    // is made from, so both start from one set of data.
    envelope::envelope_design(env);
    const std::string html = report_text(project->config());
    for (int m : {3, 6, 10}) {
        SCOPED_TRACE("member " + std::to_string(m));
        const auto printed = printed_rows(printer.out, m);
        ASSERT_EQ(printed.size(), 3u);
        // The report's numbers: x, V max, M+, M-, then the steel (the station is a text).
        const std::string id = "id=\"design-member-" + std::to_string(m) + "\"";
        const std::size_t at = html.find(id);
        ASSERT_NE(at, std::string::npos);
        // The cut runs from the id through the closing tag, 8 characters long, which table_values
        // needs to find the table's end. The text before the cut, with the tables of other
        // members, is left out.
        const auto rows =
            table_values(html.substr(at, html.find("</table>", at) - at + 8), "design-member");
        ASSERT_EQ(rows.size(), 9u);
        for (std::size_t s = 0; s < 9; ++s) {
            EXPECT_NEAR(rows[s][1], printed.at("Vu ")[s], 0.5) << "station " << s + 1;
            EXPECT_NEAR(rows[s][2], printed.at("Mu+")[s], 0.5) << "station " << s + 1;
            // The two state the negative moment with opposite signs, so one is turned round before
            // comparing.
            EXPECT_NEAR(-rows[s][3], printed.at("Mu-")[s], 0.5) << "station " << s + 1;
        }
    }
}

TEST_F(Gable, EquilibriumFiguresEqualTheExport) {
    const std::string html = report_text(project->config());
    std::ostringstream notes;
    const fs::path folder = exporting::export_project(
        project->config(), {exporting::Format::csv, project->root() / "export"}, notes);
    std::ifstream csv(folder / "equilibrium.csv");
    std::string line;
    std::getline(csv, line);  // heading
    const auto report = table_values(html, "equilibrium");
    // Per case five rows: sum X, sum Y, sum M, joint force, joint moment (residual, relative).
    std::size_t c = 0;
    for (; std::getline(csv, line); ++c) {
        // Holds the numbers after the case code, so v[0] is the second column of the file.
        std::vector<double> v;
        std::stringstream in(line);
        std::string cell;
        std::getline(in, cell, ',');  // the case
        while (std::getline(in, cell, ',')) v.push_back(std::stod(cell));
        // Case c uses report rows 5c to 5c + 4, so the second case needs at least ten rows.
        ASSERT_GE(report.size(), 5 * (c + 1));
        // Each pair is a residual and its relative value. The last two have no relative value in
        // this comparison, which -1 marks.
        const double want[][2] = {
            {v[0], v[3]}, {v[1], v[4]}, {v[2], v[5]}, {v[8], -1}, {v[10], -1}};
        for (int r = 0; r < 5; ++r) {
            const auto& row = report[5 * c + static_cast<std::size_t>(r)];
            for (int k = 0; k < 2; ++k) {
                // Only the second column can hold the mark; a negative residual in the first is
                // still compared.
                if (want[r][k] < 0 && k == 1) continue;
                EXPECT_NEAR(row[static_cast<std::size_t>(k)], want[r][k],
                            1e-5 * std::fabs(want[r][k]) + 1e-30)
                    << "case " << c << " row " << r << " column " << k;
            }
        }
    }
    // The export must have one line for each case; without this an empty file would pass.
    EXPECT_EQ(c, results().cases.size());
}

TEST_F(Gable, SiValuesAreTheProjectValuesTimesTheFactor) {
    const std::string project_html = report_text(project->config());
    const std::string si_html = report_text(project->config(), UnitChoice::si);
    // One factor serves forces and moments alike, as the metre stays the same: 3000 kgf becomes
    // 29.42 kN. The tables compared below must therefore hold no other quantities among their
    // numbers.
    const double kn = 9.80665e-3;  // kgf to kN, kgf·m to kN·m
    for (const char* table : {"reactions", "end-actions"}) {
        const auto p = table_values(project_html, table), s = table_values(si_html, table);
        ASSERT_EQ(p.size(), s.size()) << table;
        ASSERT_FALSE(p.empty());
        for (std::size_t r = 0; r < p.size(); ++r) {
            for (std::size_t k = 0; k < p[r].size(); ++k)
                EXPECT_NEAR(s[r][k], p[r][k] * kn, 1e-5 * std::fabs(p[r][k] * kn) + 1e-9);
        }
    }
    EXPECT_NE(si_html.find("M [kN·m]"), std::string::npos);
    // The pictures too: the largest moment of the dead load.
    const ProjectPictures si = project_pictures(results(), inputs->loads, UnitChoice::si);
    // Reads the number of the first label marked as largest; at(0) throws if a picture has none.
    const auto largest = [](const std::string& svg) {
        return test::with(test::elements(svg), "data-kind", "largest").at(0).number("data-value");
    };
    EXPECT_NEAR(largest(si.cases[0][2].text), largest(pictures->cases[0][2].text) * kn, 1e-3);
    EXPECT_NE(si.cases[0][2].text.find(" kN·m"), std::string::npos);
}

// The lines of a CSV file of the export, split at commas (the tables hold no quoted cells).
std::vector<std::vector<std::string>> csv_rows(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Lines that end in CR LF keep the CR after getline, and it would stick to the last cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells;
        std::stringstream cells_in(line);
        // An empty cell after a last comma is not returned: "a,b," gives two cells.
        for (std::string cell; std::getline(cells_in, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

TEST_F(Gable, ExportedTablesInSiAreTheProjectValuesTimesTheFactor) {
    std::ostringstream notes;
    // The two exports go to separate folders, so both sets of tables are there to be read at the
    // end.
    const fs::path project_csv = exporting::export_project(
        project->config(), {exporting::Format::csv, project->root() / "export-project"}, notes);
    exporting::ExportOptions si{exporting::Format::csv, project->root() / "export-si"};
    si.units = UnitChoice::si;
    const fs::path si_csv = exporting::export_project(project->config(), si, notes);
    const auto p = csv_rows(project_csv / "reactions.csv"), s = csv_rows(si_csv / "reactions.csv");
    ASSERT_EQ(p.size(), s.size());
    // One row would be the heading alone, and the comparison below would then check nothing.
    ASSERT_GT(p.size(), 1u);
    std::string si_heading;
    for (const std::string& h : s[0]) si_heading += h + ",";
    EXPECT_NE(si_heading.find("[kN]"), std::string::npos) << si_heading;
    EXPECT_NE(si_heading.find("[kN-m]"), std::string::npos) << si_heading;
    const double kn = 9.80665e-3;
    for (std::size_t r = 1; r < p.size(); ++r) {
        for (std::size_t k = 0; k < p[r].size(); ++k) {
            const std::string& h = p[0][k];
            // The heading tells the unit of the column. The bracket is left open in the search so
            // that it finds both forces and moments.
            if (h.find("[kgf") == std::string::npos) {
                EXPECT_EQ(s[r][k], p[r][k]) << h;  // case codes, joints: as they are
                continue;
            }
            const double want = std::stod(p[r][k]) * kn;
            // The tolerance is ten times tighter than for the report, whose values carry six
            // digits.
            EXPECT_NEAR(std::stod(s[r][k]), want, 1e-6 * std::fabs(want) + 1e-9) << h;
        }
    }
}

TEST_F(Gable, DeflectedShapeNamesTheLargestResultantAlongTheMembers) {
    const auto all = test::elements(picture("deflected-LIVE.svg").text);
    const auto label = test::with(all, "data-kind", "largest-displacement");
    ASSERT_EQ(label.size(), 1u);
    // The mezzanine sags most, between its joints.
    EXPECT_EQ(label[0].attributes.at("data-member"), "10");
    // Measured from the left column along the 10 m mezzanine; the bounds keep the largest
    // displacement at least a metre from both joints.
    const double x = label[0].number("data-x");
    EXPECT_GT(x, 1);
    EXPECT_LT(x, 9);
    bool stated = false;
    // The note must repeat the label's figure and name the same member. substr(8) drops the
    // label's first eight characters, the length of "largest ", which the searched text supplies
    // itself.
    for (const Element& e : test::with(all, "class", "note"))
        stated = stated || e.text.find("; largest " + label[0].text.substr(8) +
                                       " (resultant, member 10 at x ") != std::string::npos;
    EXPECT_TRUE(stated) << label[0].text;
}

}  // namespace
}  // namespace kaldex::drawings
