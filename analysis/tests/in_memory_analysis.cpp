/*
 * Assembles the members into a single band, factorizes it once and solves it for each case
 * supplied. A singular frame returns early, with the factor rows copied but no cases. The second
 * function builds small geometries in the form the first one takes.
 */
#include "analysis/tests/in_memory_analysis.h"

#include "analysis/band_factorization.h"
#include "analysis/band_solution.h"
#include "analysis/band_window.h"
#include "analysis/end_actions.h"
#include "analysis/member_stiffness.h"

namespace kaldex::test {

using namespace analysis;

InMemoryAnalysis analyse_in_memory(const Geometry& g, float units_factor,
                                   const std::array<std::optional<LoadFile>, 7>& cases) {
    InMemoryAnalysis out;
    const float e = g.e * units_factor;
    const long nf = g.nf();
    out.equation = equation_numbers(g);
    // Room for all NF rows of NB values, so the null row stores passed below are enough: NF = 3
    // and NB = 6 take 18 values.
    BandWindow band(nf, g.nb, nf * g.nb);
    for (const Member& m : g.members) {
        assemble_member(member_stiffness(m, e), member_freedoms(m), out.equation, band, nullptr);
    }
    out.singular_row = factorize_band(band, nullptr, {});
    for (long r = 1; r <= nf; ++r)
        out.factor.insert(out.factor.end(), band.row(r), band.row(r) + g.nb);
    if (out.singular_row != 0) return out;
    for (int c = 1; c <= 6; ++c) {
        if (!cases[c]) continue;
        InMemoryCase ic;
        ic.actions = case_actions(g, e, cases[c]->joints, cases[c]->records, c == 5);
        ic.solution = in_equation_order(ic.actions.load, out.equation);
        // Restrained freedoms are numbered after the NF free ones; their loads are cleared so that
        // case_results finds zero displacements there.
        std::fill(ic.solution.begin() + nf, ic.solution.end(), 0.0f);
        solve_band(band, nullptr,
                   std::span<float>(ic.solution.data(), static_cast<std::size_t>(nf)));
        ic.results = case_results(g, e, ic.solution, cases[c]->joints, ic.actions.fixed_end);
        out.cases[c] = std::move(ic);
    }
    return out;
}

Geometry small_frame(const std::vector<Joint>& joints, const std::vector<SmallMember>& members,
                     const std::vector<Restraint>& restraints, float e) {
    Geometry g;
    g.name = "CLOSED FORM";
    g.e = e;
    g.joints = joints;
    g.restraints = restraints;
    for (const SmallMember& s : members) {
        g.other.push_back({s.inertia, s.area});
        Member m;
        m.jj = s.jj;
        m.jk = s.jk;
        // Taken after the push, so sections count from 1: the first member gets 1.
        m.section = static_cast<int>(g.other.size());
        g.members.push_back(m);
        if (s.release_j || s.release_k) {
            // The member number also counts from 1, so the member must already be in the list.
            g.pinned.push_back({static_cast<int>(g.members.size()), s.release_j, s.release_k});
        }
    }
    Config metric;
    derive(g, metric);
    return g;
}

}  // namespace kaldex::test
