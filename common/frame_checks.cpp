/*
 * Tests a frame model and returns each fault as a path and a text instead of stopping at the
 * first. entry_faults goes first: it compares counts, values and references, and does not index by
 * a joint or member number taken from the data. The checks behind frame_faults do index by those
 * numbers, so they need a frame that entry_faults passed. The release check works on one vector of
 * counts that member_ends_per_joint fills, joints_without_members marks and superfluous_releases
 * then adjusts in its own copy.
 */
#include "frame_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

#include "numfmt.h"

namespace kaldex {

namespace {

std::string at(const char* list, int index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string count_text(const char* what, int n, int lo, int hi) {
    return std::to_string(n) + " " + what + " (the suite takes " + std::to_string(lo) + " to " +
           std::to_string(hi) + ")";
}

// Keeps faults in the order the checks add them; nothing is merged, so one path can appear more
// than once.
struct Faults {
    std::vector<ModelFault> list;
    void add(std::string path, std::string text) {
        list.push_back({std::move(path), std::move(text)});
    }
};

void text_faults(const Geometry& g, Faults& f) {
    auto check = [&](const std::string& value, const char* path, int width) {
        if (static_cast<int>(value.size()) > width)
            f.add(path, "longer than " + std::to_string(width) + " characters");
        // The stored file keeps the text on one line, and its readers end a text at a comma.
        if (value.find_first_of(",\r\n") != std::string::npos)
            f.add(path, "holds a comma or a line end");
    };
    check(g.name, "project.name", kMaxNameLength);
    check(g.date, "project.date", kMaxDateLength);
}

void count_faults(const Geometry& g, Faults& f) {
    if (!member_count_allowed(g.nm()))
        f.add("members", count_text("members", g.nm(), 2, kMaxMembers));
    // counts_agree gets 0 restrained joints here so that only its joint and member half decides;
    // restraints have their own test below. Five members allow at most six joints, as in an open
    // chain.
    if (!joint_count_allowed(g.nj()))
        f.add("joints", count_text("joints", g.nj(), 3, kMaxJoints));
    else if (!counts_agree(g.nm(), g.nj(), 0))
        f.add("joints", std::to_string(g.nj()) + " joints for " + std::to_string(g.nm()) +
                            " members (at most one joint more than members)");
    if (g.nr() < 1 || g.nr() > g.nj())
        f.add("restraints", count_text("restrained joints", g.nr(), 1, g.nj()));
    int types = g.nrs() + g.nos();
    if (g.nrs() > kMaxSectionTypes || g.nos() > kMaxSectionTypes)
        f.add("sections", "more than 400 section types of one kind");
    // With no members the bound becomes 1, so a single section type is not reported on top of the
    // missing members.
    if (!section_types_agree(g.nrs(), g.nos(), std::max(g.nm(), 1)))
        f.add("sections", count_text("section types", types, 1, g.nm()));
    if (g.np() > g.nm()) f.add("pinned", count_text("pinned members", g.np(), 0, g.nm()));
}

void value_faults(const Geometry& g, Faults& f) {
    if (!positive_value(g.e)) f.add("modulus", "must be greater than 0");
    if (!thermal_coefficient_allowed(g.alpha)) f.add("thermal_coefficient", "must be 0 or more");
    for (int i = 0; i < g.nj(); ++i) {
        const Joint& j = g.joints[static_cast<std::size_t>(i)];
        if (!std::isfinite(j.x) || !std::isfinite(j.y))
            f.add(at("joints", i), "coordinate is not a number");
    }
    for (int t = 0; t < g.nrs(); ++t) {
        const RectangularSection& s = g.rectangular[static_cast<std::size_t>(t)];
        if (!positive_value(s.b)) f.add(at("sections", t) + ".b", "must be greater than 0");
        if (!positive_value(s.h)) f.add(at("sections", t) + ".h", "must be greater than 0");
    }
    for (int t = 0; t < g.nos(); ++t) {
        const OtherSection& s = g.other[static_cast<std::size_t>(t)];
        // Both kinds share one list in paths: with 2 rectangular types the first other type is
        // sections[2], which members refer to as type 3.
        std::string p = at("sections", g.nrs() + t);
        if (!positive_value(s.inertia)) f.add(p + ".inertia", "must be greater than 0");
        if (!positive_value(s.area)) f.add(p + ".area", "must be greater than 0");
    }
}

void code_faults(const int* codes, int n, const std::string& path, const char* const* names,
                 Faults& f) {
    for (int k = 0; k < n; ++k) {
        if (codes[k] != 0 && codes[k] != 1) f.add(path + "." + names[k], "must be 0 or 1");
    }
}

void reference_faults(const Geometry& g, Faults& f) {
    auto joint_exists = [&](int j) { return numbered(j, g.nj()); };
    std::set<int> restrained;
    static const char* const kCodeNames[] = {"x", "y", "rotation"};
    for (int k = 0; k < g.nr(); ++k) {
        const Restraint& r = g.restraints[static_cast<std::size_t>(k)];
        std::string p = at("restraints", k);
        // A joint number enters the set only once it is known to exist, so a missing joint named
        // twice gives two "does not exist" faults and no "restrained twice".
        if (!joint_exists(r.joint))
            f.add(p + ".joint", "joint " + std::to_string(r.joint) + " does not exist");
        else if (!restrained.insert(r.joint).second)
            f.add(p + ".joint", "joint " + std::to_string(r.joint) + " is restrained twice");
        code_faults(r.code, 3, p, kCodeNames, f);
    }
    int types = g.nrs() + g.nos();
    for (int i = 0; i < g.nm(); ++i) {
        const Member& m = g.members[static_cast<std::size_t>(i)];
        std::string p = at("members", i);
        if (!joint_exists(m.jj))
            f.add(p + ".jj", "joint " + std::to_string(m.jj) + " does not exist");
        if (!joint_exists(m.jk))
            f.add(p + ".jk", "joint " + std::to_string(m.jk) + " does not exist");
        // Tested even when the joints do not exist: a member left with jj and jk at 0 gets two
        // missing-joint faults and this one.
        if (m.jj == m.jk) f.add(p + ".jk", "both ends at joint " + std::to_string(m.jj));
        if (!numbered(m.section, types))
            f.add(p + ".section", "section type " + std::to_string(m.section) + " does not exist");
    }
    std::set<int> pinned;
    static const char* const kEndNames[] = {"release_j", "release_k"};
    for (int k = 0; k < g.np(); ++k) {
        const PinnedMember& pm = g.pinned[static_cast<std::size_t>(k)];
        std::string p = at("pinned", k);
        if (!numbered(pm.member, g.nm()))
            f.add(p + ".member", "member " + std::to_string(pm.member) + " does not exist");
        else if (!pinned.insert(pm.member).second)
            f.add(p + ".member", "member " + std::to_string(pm.member) + " is pinned twice");
        int flags[2] = {pm.release_j, pm.release_k};
        code_faults(flags, 2, p, kEndNames, f);
    }
}

// Groups items 1..n that `same` pairs with an earlier, unmarked item.
template <class Same>
std::vector<std::vector<int>> groups_of_equals(int n, Same same) {
    // The relation must behave like equality, or an item could land in two groups. If items 1, 3
    // and 5 are equal, i = 1 builds {1, 3, 5} and marks 3 and 5, so neither starts a group of its
    // own.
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

std::string joint_list(const std::vector<int>& joints) {
    std::string t;
    for (int j : joints) t += (t.empty() ? "" : ", ") + std::to_string(j);
    return t;
}

// Pieces of the frame as joint groups, by the members that join them.
std::vector<std::vector<int>> pieces(const Geometry& g) {
    // A joint that is its own parent is a root, and joints that reach the same root are in one
    // piece. Slot 0 is unused. The indexing is unchecked, so member end joints must already lie in
    // 1 to nj.
    std::vector<int> parent(static_cast<std::size_t>(g.nj()) + 1);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int j) {
        while (parent[static_cast<std::size_t>(j)] != j) j = parent[static_cast<std::size_t>(j)];
        return j;
    };
    // Links root to root, because overwriting the parent of a joint that already has one would cut
    // it off from its piece. Members 1-2 and 2-3 make 1 point to 2 and 2 to 3, so all three reach
    // root 3.
    for (const Member& m : g.members) parent[static_cast<std::size_t>(root(m.jj))] = root(m.jk);
    std::map<int, std::vector<int>> by_root;
    for (int j = 1; j <= g.nj(); ++j) by_root[root(j)].push_back(j);
    std::vector<std::vector<int>> out;
    for (auto& [r, joints] : by_root) out.push_back(std::move(joints));
    return out;
}

}  // namespace

// A typed value is always a number; a value from a file or a script may not be.
bool positive_value(float v) {
    // NaN fails the comparison and infinity fails isfinite, so both are refused along with zero
    // and negative values.
    return v > 0 && std::isfinite(v);
}

bool thermal_coefficient_allowed(float v) {
    return v >= 0 && std::isfinite(v);
}

// The sign is dropped because a member may run from the higher joint to the lower: ends 12 and 4
// give 8. An empty list gives 0.
int widest_joint_difference(const std::vector<Member>& members) {
    int widest = 0;
    for (const Member& m : members) widest = std::max(widest, std::abs(m.jk - m.jj));
    return widest;
}

int half_bandwidth(const std::vector<Member>& members) {
    return half_bandwidth_for(widest_joint_difference(members));
}

// All four passes run whatever the earlier ones found, so a bad count does not hide bad values or
// references.
std::vector<ModelFault> entry_faults(const Geometry& g) {
    Faults f;
    text_faults(g, f);
    count_faults(g, f);
    value_faults(g, f);
    reference_faults(g, f);
    return f.list;
}

std::optional<MemberSpan> too_wide_member(const Geometry& g) {
    MemberSpan widest;
    for (int m = 1; m <= g.nm(); ++m) {
        int d = std::abs(g.member(m).jj - g.member(m).jk);
        // Strictly greater, so the first of several equally wide members is kept.
        if (d > widest.difference) widest = {m, d};
    }
    // A difference of 32 gives a half-bandwidth of 99 and passes; 33 gives 102 and is returned.
    if (widest.difference > kMaxJointDifference) return widest;
    return std::nullopt;
}

std::vector<std::vector<int>> superimposed_joints(const Geometry& g) {
    // Comparing rounded values keeps the relation transitive, as groups_of_equals needs; a
    // distance test would not. Very close joints can still differ: 1.0004 and 1.0006 round to
    // 1.000 and 1.001.
    return groups_of_equals(g.nj(), [&](int i, int j) {
        return round3(g.joint(i).x) == round3(g.joint(j).x) &&
               round3(g.joint(i).y) == round3(g.joint(j).y);
    });
}

// Each member adds one at both ends, so the counts add up to twice the number of members. at()
// throws for a joint number above nj.
std::vector<int> member_ends_per_joint(const Geometry& g) {
    std::vector<int> counts(static_cast<std::size_t>(g.nj()) + 1, 0);
    for (const Member& m : g.members) {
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
        // Left at 0, a joint with free rotation would also meet the test in superfluous_releases
        // and be reported twice. No release is subtracted from it there, since no member ends at
        // it.
        counts[j] = 1000;
    }
    return lonely;
}

// What remains in a count is how many things hold the joint's rotation. Two member ends, both
// pinned, with free rotation give 2 + 0 - 2 = 0, a loose joint; a fixed rotation gives 2 + 1 - 2 =
// 1.
std::vector<int> superfluous_releases(const Geometry& g, std::vector<int> counts) {
    // Rigid member ends and a rotational restraint hold a joint's rotation.
    for (const Restraint& r : g.restraints)
        counts.at(static_cast<std::size_t>(r.joint)) += r.code[2];
    // Releases come from the pinned records and not from the flags in Member, so derive() need not
    // have run.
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

std::vector<ModelFault> frame_faults(const Geometry& g) {
    Faults f;
    if (auto wide = too_wide_member(g)) {
        const Member& m = g.member(wide->member);
        // Only the first widest member is reported, even if others are too wide. Numbers start at
        // 1 and path indexes at 0, hence the - 1 here and below.
        f.add(at("members", wide->member - 1),
              "its end joints " + std::to_string(m.jj) + " and " + std::to_string(m.jk) +
                  " give a half-bandwidth of " +
                  std::to_string(half_bandwidth_for(wide->difference)) + " (the suite takes " +
                  std::to_string(half_bandwidth_for(kMaxJointDifference)) + ")");
    }
    for (const std::vector<int>& group : superimposed_joints(g)) {
        // Skips the first of the group, which the others are reported against: joints 2, 5 and 9
        // at one place give faults for 5 and 9, both naming joint 2.
        for (std::size_t k = 1; k < group.size(); ++k)
            f.add(at("joints", group[k] - 1),
                  "at the same place as joint " + std::to_string(group.front()));
    }
    std::vector<int> counts = member_ends_per_joint(g);
    for (int j : joints_without_members(counts)) f.add(at("joints", j - 1), "no member reaches it");
    for (int j : superfluous_releases(g, counts))
        f.add(at("joints", j - 1), "every member end is pinned and the rotation is free");
    for (const std::vector<int>& group : superimposed_members(g)) {
        for (std::size_t k = 1; k < group.size(); ++k)
            f.add(at("members", group[k] - 1),
                  "the same ends as member " + std::to_string(group.front()));
    }
    std::vector<std::vector<int>> parts = pieces(g);
    if (parts.size() > 1) {
        std::string t = "the frame is in " + std::to_string(parts.size()) + " pieces;";
        for (std::size_t k = 1; k < parts.size() && k < 4; ++k) {
            // Keeps the text short: at most three pieces are described, with at most five joints
            // of each.
            std::vector<int> head(parts[k].begin(),
                                  parts[k].begin() + std::min<std::size_t>(parts[k].size(), 5));
            t += " joints " + joint_list(head) + (parts[k].size() > 5 ? ", ..." : "") +
                 " are not joined to joint 1;";
        }
        t.pop_back();
        f.add("members", t);
    }
    return f.list;
}

}  // namespace kaldex
