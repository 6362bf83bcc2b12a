// The envelope report's design in the report: per beam its envelope at the nine stations and,
// in design mode, the steel and the stirrups, as the envelope program computes them. The
// design works in kg and cm; the values are shown in the report's units.
#include <string>

#include "drawings/report_sections.h"
#include "drawings/svg_writer.h"

namespace kaldex::drawings {

namespace {

// The design's metric values in the project's coherent units (what the units module takes).
struct DesignToProject {
    // A reference, so the factors must outlive this object. They lead from project units to kg, m
    // and cm, which is why the way back divides.
    const envelope::UnitFactors& f;
    bool metric;
    double force(double kg) const { return kg / f.force; }
    // The factor of a moment is that of force times that of length; the cast makes the product a
    // double. With factors of 1000 and 1, 2500 kg·m gives 2.5.
    double moment(double kg_m) const { return kg_m / (double(f.force) * f.length); }
    double length(double m) const { return m / f.length; }
    // cm² to m² or ft²; kg/cm² to kgf/m² or lb/ft².
    double area(double cm2) const { return metric ? cm2 * 1e-4 : cm2 / f.area / 144; }
    // The reverse of area: a larger unit of area makes the stress figure larger, so 10 kg/cm²
    // becomes 100,000 kgf/m², and lb/in² is multiplied by 144 where an area is divided by it.
    double stress(double kg_cm2) const { return metric ? kg_cm2 * 1e4 : kg_cm2 / f.stress * 144; }
    // 40 cm gives 0.4 m; in US units the factor leads to inches and the 12 to feet.
    double section(double cm) const { return metric ? cm / 100 : cm / f.section / 12; }
};

// Takes a value in project units, so the design's figures go through DesignToProject first. The
// cell holds both the printed text and the number.
Cell shown(const DrawingUnits& u, Quantity q, double project_value) {
    return {u.number(q, project_value), u.shown(q, project_value)};
}

// An area that is not known gives a cell of text with no number. A known one is printed to two
// decimals, while the number beside it stays unrounded.
Cell steel(const DrawingUnits& u, const DesignToProject& to, const envelope::SteelArea& a) {
    if (!a.known) return "f's \xE2\x89\xA4 0";
    const double v = u.shown(Quantity::area, to.area(a.area));
    return {rounded_text(v, 2), v};
}

// Writes one beam: its heading, a table of a row per station, and the range of its axial forces.
// The steel and stirrup columns appear only when the block holds a design.
void member_table(ReportPage& page, const ReportContent& c, const envelope::MemberBlock& b) {
    const DrawingUnits& u = c.units;
    const DesignToProject to{c.design.factors, u.metric()};
    std::string head = "Member " + std::to_string(b.member) + " (joints " +
                       std::to_string(b.joint_j) + " to " + std::to_string(b.joint_k) + ")";
    if (b.rectangular) {
        head += ", " + u.number(Quantity::section_size, to.section(b.b)) + " \xC3\x97 " +
                u.text(Quantity::section_size, to.section(b.h));
    }
    head += ", L " + u.text(Quantity::length, to.length(b.length));
    page.part("design-member-" + std::to_string(b.member), head);
    // The heading is already written, so a beam without a valid combination is still listed, with
    // the reason in place of its table.
    if (b.no_combination) {
        page.para("No valid combination: the factor table uses no analysed and integrated case.");
        return;
    }
    // This one flag adds both the headings and the cells of the design, which keeps them equal in
    // number: 5 columns without a design, 11 with one.
    const bool design = b.design.has_value();
    std::vector<std::string> heads = {
        "Station", "x " + in_unit(u, Quantity::length), "V max " + in_unit(u, Quantity::force),
        "M+ " + in_unit(u, Quantity::moment), "M- " + in_unit(u, Quantity::moment)};
    if (design) {
        for (const char* h : {"As- top ", "As+ bottom ", "As min "})
            heads.push_back(h + in_unit(u, Quantity::area));
        heads.push_back("vu " + in_unit(u, Quantity::stress));
        const std::string spacing = u.metric() ? " [n@cm]" : " [n@in]";
        heads.push_back("Stirrups #3" + spacing);
        heads.push_back("Stirrups #4" + spacing);
    }
    Rows rows;
    const envelope::Envelope& e = b.envelope;
    // Stations count from 1, as station_position takes them, and the arrays of the envelope and
    // the design from 0.
    for (int s = 1; s <= envelope::kDesignStations; ++s) {
        const std::size_t i = static_cast<std::size_t>(s - 1);
        std::vector<Cell> r = {
            std::to_string(s),
            shown(u, Quantity::length, to.length(envelope::station_position(s, b.length))),
            shown(u, Quantity::force, to.force(e.shear[i])),
            shown(u, Quantity::moment, to.moment(e.positive[i])),
            shown(u, Quantity::moment, to.moment(e.negative[i]))};
        if (design) {
            const envelope::StationDesign& d = (*b.design)[i];
            r.push_back(steel(u, to, d.steel.top));
            r.push_back(steel(u, to, d.steel.bottom));
            // The minimum is a plain number, marked as known here so that it prints in the same
            // way as the other two areas.
            r.push_back(steel(u, to, {d.steel.minimum, true}));
            r.push_back(shown(u, Quantity::stress, to.stress(d.steel.stress)));
            // The stirrups come as finished text and go in without conversion.
            r.push_back(d.stirrups.bar3);
            r.push_back(d.stirrups.bar4);
        }
        rows.push_back(std::move(r));
    }
    page.table(heads, rows, "design-member");
    page.para("Axial force at J from " + u.text(Quantity::force, e.axial_j_min) + " to " +
              u.text(Quantity::force, e.axial_j_max) + ", at K from " +
              u.text(Quantity::force, e.axial_k_min) + " to " +
              u.text(Quantity::force, e.axial_k_max) + ".");
    // Comes after the table, so the envelopes can still be read when the section could not be
    // designed.
    if (b.design_fault) page.note("flag", "Not designed: " + *b.design_fault);
}

}  // namespace

// The section is opened before the test, so the report keeps its heading and says why the design
// is absent.
void design_section(ReportPage& page, const ReportContent& c) {
    page.section("design", "Envelopes and section design of the beams", true);
    if (!c.design.absent.empty()) {
        page.para(c.design.absent);
        return;
    }
    page.para(
        "As the envelope report computes them: the envelopes of the valid combinations at nine "
        "stations of each beam from its end-actions and the integrated station loads of "
        "EQUIV.DAT" +
        std::string(c.design.design_mode ? ", and the design of its rectangular section." : "."));
    for (const envelope::MemberBlock& b : c.design.blocks) member_table(page, c, b);
}

}  // namespace kaldex::drawings
