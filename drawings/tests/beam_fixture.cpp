/*
 * Builds the beam's load file and its complete results from closed-form values, without running an
 * analysis. The results take their member loads from the same load file, so loads and end-actions
 * describe one case.
 */
#include "drawings/tests/beam_fixture.h"

namespace kaldex::drawings::test {

LoadFile fixed_beam_loads() {
    LoadFile lf;
    lf.iv = 1;
    LoadGroupRecord r;
    r.members = {1};
    r.distributed = {{float(kLoad), float(kLoad), 0, float(kSpan)}};
    lf.records.push_back(r);
    return lf;
}

ProjectResults fixed_beam() {
    ProjectResults p;
    Geometry& g = p.geometry;
    g.name = "FIXED BEAM <TEST> & CO";
    g.date = "24 DECEMBER 2026";
    // The geometry holds E in kgf/cm² while the results hold it in kgf/m²: 2.0e9 / 10000 = 200000.
    g.e = float(kE / 10000);
    g.joints = {{0, 0}, {float(kSpan), 0}};
    Member m;
    m.jj = 1;
    m.jk = 2;
    m.length = float(kSpan);
    m.cos = 1;
    m.sin = 0;
    m.area = float(kArea);
    m.inertia = float(kInertia);
    g.members = {m};
    g.restraints = {{1, {1, 1, 1}}, {2, {1, 1, 1}}};
    g.nrd = 6;
    p.units = UnitSystem::metric;
    p.e = float(kE);
    CaseResults c;
    c.case_index = 1;
    c.member_loads = member_loads(g, fixed_beam_loads().records, false);
    // Shear is 1000 × 6 / 2 = 3000 and moment 1000 × 36 / 12 = 3000.
    const float v = float(kLoad * kSpan / 2), mo = float(kLoad * kSpan * kSpan / 12);
    c.results.joints = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    c.results.members = {{0, v, mo, 0, v, -mo}};
    c.results.reactions = {{0, v, mo, 0, 0, 0}, {0, v, -mo, 0, 0, 0}};
    p.cases.push_back(c);
    return p;
}

}  // namespace kaldex::drawings::test
