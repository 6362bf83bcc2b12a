/*
 * Moves the old joints of a frame up to make room for new ones and carries the same shift into the
 * load files. renumber_joints changes the geometry in memory and returns the table from old to new
 * numbers; prepare_load_rewrites uses that table to build the new load texts in memory, and
 * add_load_rewrites then hands them to the caller's file set. The load steps run after the
 * renumbering but still need the joint and member counts from before it.
 */
#include "joint_renumbering.h"

#include <algorithm>

#include "common/files.h"
#include "common/loads.h"
#include "common/project_files.h"

namespace kaldex::geometry {

JointRenumbering renumber_joints(Geometry& g, int old_joints, int old_members, int old_restraints,
                                 std::vector<int> chosen) {
    const int nj = old_joints + static_cast<int>(chosen.size());
    JointRenumbering r;
    r.new_number.resize(static_cast<std::size_t>(old_joints) + 1);
    for (int j = 0; j <= old_joints; ++j) r.new_number[static_cast<std::size_t>(j)] = j;
    r.is_new.assign(static_cast<std::size_t>(nj) + 1, false);

    // Ascending order makes each inserted number final, because a later, larger one cannot shift
    // it. With 4 old joints and 2 and 4 chosen, the old joints go from 1, 2, 3, 4 to 1, 3, 4, 5
    // and then to 1, 3, 5, 6; taking 4 first would leave old joint 3 on number 4 as well.
    std::sort(chosen.begin(), chosen.end());
    auto bump = [](int& joint, int n) {
        if (joint >= n) ++joint;
    };
    for (int n : chosen) {
        r.is_new.at(static_cast<std::size_t>(n)) = true;
        for (int j = 1; j <= old_joints; ++j) bump(r.new_number[static_cast<std::size_t>(j)], n);
        for (int m = 1; m <= old_members; ++m) {
            bump(g.member(m).jj, n);
            bump(g.member(m).jk, n);
        }
        for (int k = 0; k < old_restraints; ++k)
            bump(g.restraints.at(static_cast<std::size_t>(k)).joint, n);
    }

    // A separate table is filled, so no old coordinates are overwritten before they have moved.
    std::vector<Joint> moved(static_cast<std::size_t>(nj));
    for (int j = old_joints; j >= 1; --j) {
        moved.at(static_cast<std::size_t>(r.new_number[static_cast<std::size_t>(j)] - 1)) =
            g.joint(j);
    }
    g.joints = std::move(moved);
    return r;
}

std::optional<std::string> renumbered_load_text(const ProjectFile& f, bool temperature,
                                                int old_joints, int old_members,
                                                const JointRenumbering& r) {
    LoadFileReader in(f, temperature, old_joints, old_members);
    if (in.empty()) return std::nullopt;
    std::vector<JointLoad> joints = in.joints();
    // at() throws on a joint number above old_joints, which ends the rewrite before any text is
    // returned.
    for (JointLoad& j : joints) j.joint = r.new_number.at(static_cast<std::size_t>(j.joint));
    std::string text = load_header_text(in.nlj(), in.iv(), in.ih(), joints);
    while (!in.at_end()) text += load_record_text(in.next_record(), temperature);
    return text;
}

std::vector<PendingLoadRewrite> prepare_load_rewrites(const Config& cfg, int old_joints,
                                                      int old_members, const JointRenumbering& r) {
    std::vector<PendingLoadRewrite> out;
    for (int c = 1; c <= kCases; ++c) {
        auto text = renumbered_load_text(load_file(cfg, c), c == kTemperatureCase, old_joints,
                                         old_members, r);
        if (text) out.push_back({c, std::move(*text)});
    }
    return out;
}

void add_load_rewrites(FileSet& set, const Config& cfg,
                       const std::vector<PendingLoadRewrite>& rewrites) {
    for (const PendingLoadRewrite& w : rewrites) {
        LoadFileWriter out(load_file(cfg, w.case_index), load_backup_file(cfg, w.case_index));
        out.append(w.text);
        out.close_into(set);
    }
}

}  // namespace kaldex::geometry
