/*
 * Turns the JSON document of the design into HTML text, both for the report's page and for a
 * section that stands alone. aci_design_tables writes all the text between the heading and the
 * diagrams: it picks rows with all or governing and passes them, with a list of headings, to
 * table, which prints each value through cell. Rows travel as pointers into the document, so the
 * document must outlive the list made from it. Lists the document lacks are read as empty, through
 * part, while a value of the wrong type makes the JSON library throw.
 */
#include "drawings/aci_design_report.h"

#include <map>
#include <vector>

#include "common/design_inputs.h"
#include "drawings/interaction_picture.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

using nlohmann::json;

// What B:DESIGN.DAT says of a check that passes; any other status names the rule that fails.
constexpr const char* kOkStatus = "OK";

// The integer test stands before the general one because is_number is true of integers too. Null
// prints as the infinity sign, which is already an HTML entity and so must not go through
// xml_escape. A boolean, list or object falls through to its JSON text.
std::string cell(const json& v) {
    if (v.is_null()) return "&#8734;";
    if (v.is_number_integer()) return std::to_string(v.get<long>());
    if (v.is_number()) return data_number(v.get<double>());
    if (v.is_string()) return xml_escape(v.get<std::string>());
    return xml_escape(v.dump());
}

// A member of an object, or an empty list where the document has none.
const json& part(const json& o, const char* key) {
    // Static, so that the reference returned still holds after the call. The contains test has to
    // come first, since operator[] on a const object must not be given a key it lacks.
    static const json kNone = json::array();
    return o.is_object() && o.contains(key) ? o[key] : kNone;
}

// The key finds the value in a row and the text heads the column; the order of the list is the
// order of the columns.
struct Heading {
    const char* key;
    std::string text;
};

// Headings are escaped here and values in cell, so callers pass both as plain text. With no rows
// the table still has its head and an empty body.
std::string table(const std::vector<Heading>& columns, const std::vector<const json*>& rows) {
    std::string out = "<table>\n<thead><tr>";
    for (const Heading& h : columns) out += "<th>" + xml_escape(h.text) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const json* r : rows) {
        out += "<tr>";
        // A key the row does not have is an empty cell; a null one is an infinite ratio.
        for (const Heading& h : columns)
            out += "<td>" + (r->contains(h.key) ? cell((*r)[h.key]) : std::string()) + "</td>";
        out += "</tr>\n";
    }
    return out + "</tbody>\n</table>\n";
}

// Per member, the row of a table that governs it: the first whose check fails, so that the row
// shown says why a member is not OK (a station can fail by a rule the use does not measure,
// such as bars that do not fit), else the one of largest use.
std::vector<const json*> governing(const json& rows) {
    // A row without a status counts as one that passes.
    const auto fails = [](const json* r) { return r->value("status", kOkStatus) != kOkStatus; };
    // A use that is null or not there ranks as 1e300, above every real ratio, so an infinite use
    // governs.
    const auto use = [](const json* r) {
        const json& v = part(*r, "utilisation");
        return v.is_number() ? v.get<double>() : 1e300;
    };
    // Keyed by member number, so the rows come out in ascending order of member whatever their
    // order in the document.
    std::map<int, const json*> best;
    for (const json& r : rows) {
        const int m = r.value("member", 0);
        const auto it = best.find(m);
        if (it == best.end()) {
            // Rows of one member with uses 0.80 OK, 0.95 OK, 0.60 failing and 1.20 failing: 0.95
            // replaces 0.80, then 0.60 replaces 0.95 because it fails, and 1.20 no longer counts
            // because the row kept already fails. Equal uses keep the earlier row.
            best[m] = &r;
        } else if (!fails(it->second) && (fails(&r) || use(&r) > use(it->second))) {
            it->second = &r;
        }
    }
    std::vector<const json*> out;
    for (const auto& [m, r] : best) out.push_back(r);
    return out;
}

std::vector<const json*> all(const json& rows) {
    std::vector<const json*> out;
    for (const json& r : rows) out.push_back(&r);
    return out;
}

}  // namespace

// The fingerprint is taken from the inputs at the time of the call, so the stored design is judged
// against the project as it stands now.
json current_design(const Config& cfg, std::ostream& notes) {
    return current_result("KALDEXDW", design_file(cfg), input_fingerprint(design_inputs(cfg)),
                          kDesignUse, notes);
}

std::string interaction_caption(int member) {
    return "Member " + std::to_string(member) +
           ": design strength and the demands of every combination";
}

// The document must be an object: part and unit accept null, but design.value throws on it.
// Callers test for a missing design first.
std::string aci_design_tables(const json& design) {
    const json& l = part(design, "labels");
    auto unit = [&](const char* key) { return l.is_object() ? l.value(key, "") : std::string(); };
    // The unit goes in unescaped because table escapes the whole heading; the paragraph below is
    // raw HTML and escapes its units itself.
    auto with = [&](const char* name, const char* key) {
        return std::string(name) + " [" + unit(key) + "]";
    };
    const json& mat = part(design, "materials");
    auto material = [&](const char* key) {
        return cell(mat.is_object() ? mat.value(key, json()) : json());
    };
    std::string out = "<p>f'c = " + material("fc") + " " + xml_escape(unit("stress")) +
                      ", fy = " + material("fy") + " " + xml_escape(unit("stress")) + ", bars " +
                      material("bar") + ", stirrups and ties " + material("stirrup") +
                      ", clear cover " + material("clear_cover") + " " +
                      xml_escape(unit("section")) + "; " +
                      (design.value("frame", "") == "sway" ? "sway" : "non-sway") + " frame (" +
                      xml_escape(design.value("frame_decided_by", "")) + ").</p>\n";
    out += "<h3>Members</h3>\n" + table({{"member", "Member"},
                                         {"kind", "Kind"},
                                         {"b", with("b", "section")},
                                         {"h", with("h", "section")},
                                         {"bars", "Column bars"},
                                         {"ties", "Ties"},
                                         {"tie_spacing", with("Tie spacing", "section")},
                                         {"utilisation", "Utilisation"},
                                         {"status", "Status"}},
                                        all(part(design, "members")));
    // The test holds for a list that is missing and for one that is empty, so a frame without
    // beams gets neither the heading nor a bare table. Deflections and columns follow the same
    // rule.
    if (!part(design, "beams").empty()) {
        out += "<h3>Beams: the governing station</h3>\n" +
               table({{"member", "Member"},
                      {"x", with("x", "length")},
                      {"combination", "Combination"},
                      {"mu", with("Mu", "moment")},
                      {"as_required_top", with("As top req.", "area")},
                      {"bars_top", "Top bars"},
                      {"as_required_bottom", with("As bottom req.", "area")},
                      {"bars_bottom", "Bottom bars"},
                      {"phi_mn", with("\xCF\x86Mn", "moment")},
                      {"vu", with("Vu", "force")},
                      {"phi_vc", with("\xCF\x86Vc", "force")},
                      {"stirrup_spacing", with("s", "section")},
                      {"utilisation", "Utilisation"},
                      {"status", "Status"}},
                     governing(part(design, "beams")));
    }
    // All rows are shown here, not one per member as for beams and columns, so a member appears
    // once for each of its checks.
    if (!part(design, "deflections").empty()) {
        out += "<h3>Deflections</h3>\n" + table({{"member", "Member"},
                                                 {"check", "Check"},
                                                 {"part", "Part"},
                                                 {"ie", with("Ie", "inertia")},
                                                 {"multiplier", "\xCE\xBB\xCE\x94"},
                                                 {"deflection", with("\xCE\xB4", "deflection")},
                                                 {"span_ratio", "L/\xCE\xB4"},
                                                 {"limit", "Limit L/"},
                                                 {"status", "Status"}},
                                                all(part(design, "deflections")));
    }
    if (!part(design, "columns").empty()) {
        out += "<h3>Columns: the governing demand</h3>\n" +
               table({{"member", "Member"},
                      {"position", "Position"},
                      {"combination", "Combination"},
                      {"pu", with("Pu", "force")},
                      {"mu", with("Mu", "moment")},
                      {"phi_pn", with("\xCF\x86Pn", "force")},
                      {"phi_mn", with("\xCF\x86Mn", "moment")},
                      {"utilisation", "Utilisation"},
                      {"bars", "Bars"},
                      {"status", "Status"}},
                     governing(part(design, "columns")));
    }
    return out;
}

// Writes its own section element and figures, where the report's page would add them itself. Each
// entry of diagrams gives only its member number; the picture is drawn from the whole design. The
// caption needs no escaping, being fixed text and a number.
std::string aci_design_section(const json& design) {
    std::string out = "<section id=\"" + std::string(kAciDesignAnchor) +
                      "\">\n<h2>Design to ACI 318-19</h2>\n" + aci_design_tables(design);
    for (const json& d : part(design, "diagrams")) {
        const int member = d.value("member", 0);
        out += "<figure>" + interaction_picture(design, member, true) + "<figcaption>" +
               interaction_caption(member) + "</figcaption></figure>\n";
    }
    return out + "</section>\n";
}

}  // namespace kaldex::drawings
