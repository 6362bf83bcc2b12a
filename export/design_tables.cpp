/*
 * Turns the lists of the stored design document into three export tables. Each row function walks
 * one list, converts the numbers through DesignNumbers from the document's units to the project's,
 * and pushes the cells to a RowSink. design_tables pairs these functions with their columns and
 * with the stored test, which must hold before a row function runs, since DesignNumbers needs the
 * document to be an object. The order of cells in a row function and of columns in its table must
 * agree.
 */
#include "export/design_tables.h"

#include <ostream>

#include "common/design_inputs.h"
#include "common/project_files.h"
#include "common/result_file.h"
#include "common/units.h"

namespace kaldex::exporting {

namespace {

using nlohmann::json;

// Returns a reference into the document, or to an empty array when the list is absent. The array
// is static so that the reference stays valid after the call, and a loop over it gives no rows.
const json& stored_list(const ExportData& d, const char* key) {
    static const json kNone = json::array();
    return d.design.is_object() && d.design.contains(key) ? d.design[key] : kNone;
}

// A number of the design's document back in the project's coherent units, where the other
// tables have theirs.
class DesignNumbers {
  public:
    // Any "units" value but "us", and a missing one, is read as SI. The constructor throws when
    // the document is null, because value() works only on objects.
    explicit DesignNumbers(const ExportData& d)
        : units_(d.project.units,
                 d.design.value("units", "si") == "us" ? UnitChoice::us : UnitChoice::si) {}
    void put(RowSink& s, const json& v, Quantity q) const {
        if (!v.is_number()) return s.blank();
        // The factors of Units lead from project to shown values, so dividing by one goes back:
        // with a factor of 1000, a stored 250 becomes 0.25.
        double project = v.get<double>() / units_.unit(q).factor;
        // Section sizes are kept in cm (in), not in the frame's length unit.
        if (q == Quantity::section_size)
            project *= units_.project() == UnitSystem::metric ? 100 : 12;
        s.number(static_cast<float>(project));
    }

  private:
    Units units_;
};

// For ratios, which have no unit to convert. As in put, a null or other non-number leaves a blank
// cell, so the later columns keep their places.
void plain(RowSink& s, const json& v) {
    if (!v.is_number()) return s.blank();
    s.number(static_cast<float>(v.get<double>()));
}

// Every key read here must be in the row, since operator[] on a const json does not create a
// missing one. A null number gives a blank cell, but the member must be a number and the texts
// strings, or get throws.
void design_beams(const ExportData& d, RowSink& s) {
    const DesignNumbers n(d);
    for (const json& r : stored_list(d, "beams")) {
        s.integer(r["member"].get<long>());
        n.put(s, r["x"], Quantity::length);
        s.text(r["combination"].get<std::string>());
        n.put(s, r["mu"], Quantity::moment);
        n.put(s, r["as_required_top"], Quantity::area);
        n.put(s, r["as_provided_top"], Quantity::area);
        s.text(r["bars_top"].get<std::string>());
        n.put(s, r["as_required_bottom"], Quantity::area);
        n.put(s, r["as_provided_bottom"], Quantity::area);
        s.text(r["bars_bottom"].get<std::string>());
        n.put(s, r["phi_mn"], Quantity::moment);
        n.put(s, r["vu"], Quantity::force);
        n.put(s, r["phi_vc"], Quantity::force);
        n.put(s, r["stirrup_spacing"], Quantity::section_size);
        plain(s, r["utilisation"]);
        s.text(r["status"].get<std::string>());
        s.end_row();
    }
}

// Follows the same rules for keys and nulls as design_beams. Both the demand and the strength are
// converted, while their ratio, the utilisation, is passed on as it is.
void design_columns(const ExportData& d, RowSink& s) {
    const DesignNumbers n(d);
    for (const json& r : stored_list(d, "columns")) {
        s.integer(r["member"].get<long>());
        s.text(r["position"].get<std::string>());
        n.put(s, r["x"], Quantity::length);
        s.text(r["combination"].get<std::string>());
        n.put(s, r["pu"], Quantity::force);
        n.put(s, r["mu"], Quantity::moment);
        n.put(s, r["phi_pn"], Quantity::force);
        n.put(s, r["phi_mn"], Quantity::moment);
        plain(s, r["utilisation"]);
        s.text(r["bars"].get<std::string>());
        s.text(r["status"].get<std::string>());
        s.end_row();
    }
}

void deflection_checks(const ExportData& d, RowSink& s) {
    const DesignNumbers n(d);
    for (const json& r : stored_list(d, "deflections")) {
        s.integer(r["member"].get<long>());
        s.integer(r["check"].get<long>());
        s.text(r["part"].get<std::string>());
        n.put(s, r["ig"], Quantity::inertia);
        n.put(s, r["ie"], Quantity::inertia);
        plain(s, r["multiplier"]);
        n.put(s, r["x"], Quantity::length);
        // Converted back with the displacement unit, not the length unit used for x, because the
        // document may show the two differently. In the table both stand under Unit::length.
        n.put(s, r["deflection"], Quantity::displacement);
        plain(s, r["span_ratio"]);
        plain(s, r["limit"]);
        s.text(r["status"].get<std::string>());
        s.end_row();
    }
}

// Decides whether the three tables appear at all. A document that lacks one list still gets that
// table, with headings and no rows.
bool stored(const ExportData& d) {
    return d.design.is_object();
}

}  // namespace

json current_design(const Config& cfg, std::ostream& notes) {
    // The fingerprint is computed from the present design inputs at each export, so a design
    // stored for other inputs can be told from a current one.
    return current_result("KALDEXXP", design_file(cfg), input_fingerprint(design_inputs(cfg)),
                          kDesignUse, notes);
}

// Utilisations, λΔ, L/δ and the limit without unit.
std::vector<Table> design_tables() {
    // Moving or adding a column here means the same change in its row function. Otherwise the
    // values fall under the wrong heading and, in converted units, get the wrong factor.
    return {
        {"design_beams",
         false,
         {{"member"},
          {"x", Unit::length},
          {"combination"},
          {"Mu", Unit::moment},
          {"As_required_top", Unit::area},
          {"As_provided_top", Unit::area},
          {"bars_top"},
          {"As_required_bottom", Unit::area},
          {"As_provided_bottom", Unit::area},
          {"bars_bottom"},
          {"phi_Mn", Unit::moment},
          {"Vu", Unit::force},
          {"phi_Vc", Unit::force},
          {"stirrup_spacing", Unit::section},
          {"utilisation"},
          {"status"}},
         design_beams,
         stored},
        {"design_columns",
         false,
         {{"member"},
          {"position"},
          {"x", Unit::length},
          {"combination"},
          {"Pu", Unit::force},
          {"Mu", Unit::moment},
          {"phi_Pn", Unit::force},
          {"phi_Mn", Unit::moment},
          {"utilisation"},
          {"bars"},
          {"status"}},
         design_columns,
         stored},
        {"deflection_checks",
         false,
         {{"member"},
          {"check"},
          {"part"},
          {"Ig", Unit::inertia},
          {"Ie", Unit::inertia},
          {"long_term_multiplier"},
          {"x", Unit::length},
          {"deflection", Unit::length},
          {"span_ratio"},
          {"limit"},
          {"status"}},
         deflection_checks,
         stored},
    };
}

}  // namespace kaldex::exporting
