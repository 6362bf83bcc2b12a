/*
 * Solves one load case of the frame again with a dense Cholesky factorisation in double precision
 * and returns it in the same structure the analysis fills. Member stiffness terms, restraint
 * codes, load vector and fixed-end actions all come from the analysis functions, so only the
 * solution and what is derived from it is computed here. Data runs from the load vector through
 * the free equations to displacements, then member end-actions, then reactions. Values are
 * narrowed to float only when stored in the result.
 */
#include "post/tests/double_solve.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "analysis/load_vector.h"
#include "analysis/member_stiffness.h"
#include "common/load_cases.h"

namespace kaldex::post::test {

namespace {

using Matrix = std::vector<std::vector<double>>;

// The member's 6 x 6 global terms, both triangles.
Matrix member_matrix(const Member& m, float e) {
    const analysis::MemberStiffness k = analysis::member_stiffness(m, e);
    Matrix out(6, std::vector<double>(6, 0.0));
    for (int i = 0; i < 6; ++i) {
        // Only terms with j >= i are read from the analysis; the lower triangle is their mirror
        // image.
        for (int j = i; j < 6; ++j) out[i][j] = out[j][i] = k.k[i][j];
    }
    return out;
}

// Recomputed from the case's own loads on each call, with the last argument true only for the
// temperature case.
analysis::CaseActions actions_of(const ProjectResults& p, const CaseResults& c) {
    return analysis::case_actions(p.geometry, p.e, c.joint_loads, c.load_records,
                                  c.case_index == kTemperatureCase);
}

}  // namespace

LoadVectorSums load_vector_sums(const ProjectResults& p, const CaseResults& c) {
    const analysis::CaseActions acts = actions_of(p, c);
    LoadVectorSums s;
    // Three freedoms per joint in the order X, Y, rotation; the moment entries are left out of the
    // sums.
    for (std::size_t j = 0; 3 * j < acts.load.size(); ++j) {
        s.x += acts.load[3 * j];
        s.y += acts.load[3 * j + 1];
    }
    return s;
}

SixValues analysis_fixed_end(const ProjectResults& p, const CaseResults& c, int m) {
    // Members count from 1, and at() throws for a number outside the frame, including 0, which
    // wraps to a huge index.
    return actions_of(p, c).fixed_end.at(static_cast<std::size_t>(m - 1));
}

CaseResults double_precision_case(const ProjectResults& p, const CaseResults& c) {
    const Geometry& g = p.geometry;
    const analysis::CaseActions acts = actions_of(p, c);
    const std::vector<int> code = analysis::restraint_codes(g);
    const std::size_t nd = code.size();
    std::vector<int> equation(nd, -1);
    int nf = 0;
    for (std::size_t d = 0; d < nd; ++d) {
        // Free freedoms are numbered in order and restrained ones keep -1: codes 1, 1, 0, 0 give
        // -1, -1, 0, 1.
        if (code[d] == 0) equation[d] = nf++;
    }
    const std::size_t n = static_cast<std::size_t>(nf);
    Matrix k(n, std::vector<double>(n, 0.0));
    std::vector<double> x(n, 0.0);
    for (std::size_t d = 0; d < nd; ++d) {
        if (equation[d] >= 0) x[static_cast<std::size_t>(equation[d])] = acts.load[d];
    }
    std::vector<Matrix> members;
    for (int m = 1; m <= g.nm(); ++m) {
        members.push_back(member_matrix(g.member(m), p.e));
        const std::array<int, 6> f = analysis::member_freedoms(g.member(m));
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                const int a = equation[static_cast<std::size_t>(f[i] - 1)];
                const int b = equation[static_cast<std::size_t>(f[j] - 1)];
                // Freedoms count from 1, hence the shift above. Dropping restrained rows and
                // columns amounts to holding those displacements at zero.
                if (a >= 0 && b >= 0)
                    k[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] +=
                        members.back()[i][j];
            }
        }
    }
    // Cholesky K = L L^T, then the two triangular solves.
    for (std::size_t j = 0; j < n; ++j) {
        double d = k[j][j];
        for (std::size_t q = 0; q < j; ++q) d -= k[j][q] * k[j][q];
        // Written as a negation so that a NaN pivot throws as well as a zero or negative one, as a
        // mechanism can give.
        if (!(d > 0)) throw std::runtime_error("stiffness matrix not positive definite");
        k[j][j] = std::sqrt(d);
        for (std::size_t i = j + 1; i < n; ++i) {
            double s = k[i][j];
            for (std::size_t q = 0; q < j; ++q) s -= k[i][q] * k[j][q];
            k[i][j] = s / k[j][j];
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t q = 0; q < i; ++q) x[i] -= k[i][q] * x[q];
        x[i] /= k[i][i];
    }
    for (std::size_t i = n; i-- > 0;) {
        // L^T is read as k[q][i] from the lower triangle, since the upper one still holds terms of
        // K.
        for (std::size_t q = i + 1; q < n; ++q) x[i] -= k[q][i] * x[q];
        x[i] /= k[i][i];
    }
    std::vector<double> disp(nd, 0.0);
    for (std::size_t d = 0; d < nd; ++d) {
        if (equation[d] >= 0) disp[d] = x[static_cast<std::size_t>(equation[d])];
    }

    // Copying the case keeps its loads and array sizes; joints, members and reactions are then
    // overwritten, so the given case must already have its results sized to this geometry.
    CaseResults out = c;
    ResultsFile& r = out.results;
    for (std::size_t j = 0; j < r.joints.size(); ++j) {
        r.joints[j] = {};
        for (int q = 0; q < 3; ++q) r.joints[j][q] = static_cast<float>(disp[3 * j + q]);
    }
    // Forces on each member in global axes: its terms times its end displacements plus the
    // fixed-end actions; the joints' sums of them, less the joint loads, are the reactions.
    std::vector<double> at_joints(nd, 0.0);
    for (int m = 1; m <= g.nm(); ++m) {
        const Member& mem = g.member(m);
        const std::array<int, 6> f = analysis::member_freedoms(mem);
        const SixValues& fe = acts.fixed_end.at(static_cast<std::size_t>(m - 1));
        const double cs = mem.cos, sn = mem.sin;
        double global[6];
        for (int i = 0; i < 6; ++i) {
            global[i] = 0;
            for (int j = 0; j < 6; ++j)
                global[i] += members[static_cast<std::size_t>(m - 1)][i][j] *
                             disp[static_cast<std::size_t>(f[j] - 1)];
        }
        SixValues& a = r.members.at(static_cast<std::size_t>(m - 1));
        for (int end = 0; end < 2; ++end) {
            const double* gl = global + 3 * end;
            // The fixed-end actions are already in member axes, so only the stiffness part is
            // rotated. With cos 0.8, sin 0.6 and a global force (10, 0), axial is 8 and shear -6;
            // the sums below turn these back into (10, 0).
            const double axial = fe[3 * end] + gl[0] * cs + gl[1] * sn;
            const double shear = fe[3 * end + 1] - gl[0] * sn + gl[1] * cs;
            const double moment = fe[3 * end + 2] + gl[2];
            a[3 * end] = static_cast<float>(axial);
            a[3 * end + 1] = static_cast<float>(shear);
            a[3 * end + 2] = static_cast<float>(moment);
            const std::size_t d = static_cast<std::size_t>(f[3 * end] - 1);
            at_joints[d] += axial * cs - shear * sn;
            at_joints[d + 1] += axial * sn + shear * cs;
            at_joints[d + 2] += moment;
        }
    }
    // Only loads applied directly to joints are taken off; member loads are already inside the
    // end-actions through the fixed-end part.
    for (const JointLoad& jl : c.joint_loads) {
        const std::size_t d = static_cast<std::size_t>(3 * (jl.joint - 1));
        at_joints[d] -= jl.h;
        at_joints[d + 1] -= jl.v;
        at_joints[d + 2] -= jl.m;
    }
    for (std::size_t j = 0; j < r.reactions.size(); ++j) {
        r.reactions[j] = {};
        for (int q = 0; q < 3; ++q) {
            // At a free freedom the sum is just the rounding residue of equilibrium, so the
            // reaction stays zero there.
            if (code[3 * j + q] != 0) r.reactions[j][q] = static_cast<float>(at_joints[3 * j + q]);
        }
    }
    return out;
}

}  // namespace kaldex::post::test
