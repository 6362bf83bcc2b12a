/*
 * Looks for four kinds of fault by passes over the members, joints, restraints and releases of a
 * frame. Both superimposed checks share one pairwise grouping. The release check depends on an
 * order of calls: member_ends_per_joint makes the counts, joints_without_members alters them, and
 * superfluous_releases works on its own copy of the result.
 */
#include "verification_checks.h"

#include <cstdlib>

#include "common/numfmt.h"

namespace kaldex::geometry {

namespace {

// Groups items 1..n that `same` pairs with an earlier, unmarked item.
template <class Same>
std::vector<std::vector<int>> groups_of_equals(int n, Same same) {
    // `same` must be transitive: with items 1, 3 and 4 equal, the pass at 1 yields {1, 3, 4} and
    // marks 3 and 4, so neither starts a smaller group.
    std::vector<std::vector<int>> groups;
    std::vector<bool> marked(static_cast<std::size_t>(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
        if (marked[static_cast<std::size_t>(i)]) continue;
        std::vector<int> group{i};
        for (int j = i + 1; j <= n; ++j) {
            if (!same(i, j)) continue;
            group.push_back(j);
            marked[static_cast<std::size_t>(j)] = true;
        }
        if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

std::optional<MemberSpan> too_wide_member(const Geometry& g) {
    MemberSpan widest;
    for (int m = 1; m <= g.nm(); ++m) {
        int d = std::abs(g.member(m).jj - g.member(m).jk);
        // The strict comparison keeps the first member on a tie; with no members the difference
        // stays 0 and nothing is returned.
        if (d > widest.difference) widest = {m, d};
    }
    if (widest.difference > kWidestMemberSpan) return widest;
    return std::nullopt;
}

std::vector<std::vector<int>> superimposed_joints(const Geometry& g) {
    return groups_of_equals(g.nj(), [&](int i, int j) {
        // Equality of rounded values is transitive, as the grouping needs; a distance tolerance
        // would not be.
        return round3(g.joint(i).x) == round3(g.joint(j).x) &&
               round3(g.joint(i).y) == round3(g.joint(j).y);
    });
}

std::vector<int> member_ends_per_joint(const Geometry& g) {
    std::vector<int> counts(static_cast<std::size_t>(g.nj()) + 1, 0);
    for (const Member& m : g.members) {
        // at() throws std::out_of_range for a joint number beyond nj().
        ++counts.at(static_cast<std::size_t>(m.jj));
        ++counts.at(static_cast<std::size_t>(m.jk));
    }
    return counts;
}

std::vector<int> joints_without_members(std::vector<int>& counts) {
    std::vector<int> lonely;
    for (std::size_t j = 1; j < counts.size(); ++j) {
        if (counts[j] != 0) continue;
        lonely.push_back(static_cast<int>(j));
        // Left at 0, the joint would be listed a second time by superfluous_releases.
        counts[j] = 1000;
    }
    return lonely;
}

std::vector<int> superfluous_releases(const Geometry& g, std::vector<int> counts) {
    // Two member ends, both released by 1, leave 2 - 2 = 0 and the joint is loose; a rotation code
    // of 1 lifts that to 1 and holds it.
    for (const Restraint& r : g.restraints)
        counts.at(static_cast<std::size_t>(r.joint)) += r.code[2];
    for (const PinnedMember& p : g.pinned) {
        const Member& m = g.member(p.member);
        counts.at(static_cast<std::size_t>(m.jj)) -= p.release_j;
        counts.at(static_cast<std::size_t>(m.jk)) -= p.release_k;
    }
    std::vector<int> loose;
    for (std::size_t j = 1; j < counts.size(); ++j) {
        if (counts[j] <= 0) loose.push_back(static_cast<int>(j));
    }
    return loose;
}

std::vector<std::vector<int>> superimposed_members(const Geometry& g) {
    return groups_of_equals(g.nm(), [&](int i, int j) {
        const Member& a = g.member(i);
        const Member& b = g.member(j);
        return (a.jj == b.jj && a.jk == b.jk) || (a.jj == b.jk && a.jk == b.jj);
    });
}

}  // namespace kaldex::geometry
