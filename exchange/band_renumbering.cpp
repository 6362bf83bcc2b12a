/*
 * Searches for joint numbers that keep the two ends of each member close together. The member list
 * becomes a neighbour table, and each connected piece is walked breadth-first from several
 * candidate starts; the reversed walk with the smallest end difference is kept. The pieces' walks
 * are chained into one numbering. It then competes with the numbering given and, when coordinates
 * are supplied, with two sorts by position. The half-bandwidth decides, and a tie goes to the
 * earlier candidate.
 */
#include "band_renumbering.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "common/frame_checks.h"

namespace kaldex {

namespace {

using Adjacency = std::vector<std::vector<int>>;

// Half-bandwidth the members would have under a trial numbering: if the widest member's ends get
// numbers 2 and 6, the result is 3 * 4 + 3 = 15.
int band_with(const std::vector<EndJoints>& members, const std::vector<int>& number) {
    int widest = 0;
    for (auto [a, b] : members)
        widest = std::max(widest, std::abs(number[static_cast<std::size_t>(a)] -
                                           number[static_cast<std::size_t>(b)]));
    return half_bandwidth_for(widest);
}

// Breadth-first levels from `start` over the unvisited joints; neighbours by rising degree.
std::vector<int> levels_from(int start, const Adjacency& adj, const std::vector<bool>& taken,
                             std::vector<int>* last_level, int* depth = nullptr) {
    std::vector<int> order{start};
    // Works on a copy, so trial walks from different starts leave the caller's marks as they were.
    std::vector<bool> seen = taken;
    seen[static_cast<std::size_t>(start)] = true;
    // order is both the queue and the result: level_begin to level_end is the level being
    // expanded, and what is appended behind it becomes the next level.
    std::size_t level_begin = 0;
    while (level_begin < order.size()) {
        std::size_t level_end = order.size();
        for (std::size_t k = level_begin; k < level_end; ++k) {
            std::vector<int> next;
            for (int n : adj[static_cast<std::size_t>(order[k])]) {
                if (!seen[static_cast<std::size_t>(n)]) {
                    // Marked when found, not when expanded, so a joint next to two joints of this
                    // level enters the order once.
                    seen[static_cast<std::size_t>(n)] = true;
                    next.push_back(n);
                }
            }
            // The sort is stable and the neighbour lists ascend, so joints of equal degree stay in
            // number order and the result is repeatable.
            std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
                return adj[static_cast<std::size_t>(a)].size() <
                       adj[static_cast<std::size_t>(b)].size();
            });
            order.insert(order.end(), next.begin(), next.end());
        }
        // Nothing was appended, so the level just expanded is the farthest one.
        if (order.size() == level_end && last_level)
            last_level->assign(order.begin() + static_cast<long>(level_begin), order.end());
        // Counts levels including the start and adds to the caller's value, which must begin at 0.
        // In a chain 1-2-3 a walk from 1 has depth 3, from 2 only depth 2.
        if (depth) ++*depth;
        level_begin = level_end;
    }
    return order;
}

// Candidate starts of a piece: a pseudo-peripheral joint (George and Liu) and the
// lowest-degree joints of its farthest level.
std::vector<int> starts_of_piece(int first, const Adjacency& adj, const std::vector<bool>& taken) {
    int start = first;
    std::vector<int> last;
    int depth = 0;
    levels_from(start, adj, taken, &last, &depth);
    // Move to a lowest-degree joint of the farthest level while that makes the piece deeper.
    for (int round = 0; round < 8; ++round) {
        int candidate = *std::min_element(last.begin(), last.end(), [&](int a, int b) {
            return adj[static_cast<std::size_t>(a)].size() <
                   adj[static_cast<std::size_t>(b)].size();
        });
        std::vector<int> candidate_last;
        int d = 0;
        levels_from(candidate, adj, taken, &candidate_last, &d);
        // Only a strictly deeper walk moves the start. In a chain 1-2-3-4-5 begun at 3 (depth 3),
        // joint 1 gives depth 5 and is taken; joint 5 gives 5 again and ends the search, leaving 1
        // and 5 as starts.
        if (d <= depth) break;
        start = candidate;
        depth = d;
        last = candidate_last;
    }
    std::vector<int> starts{start};
    for (int j : last) {
        // Each start costs a full walk of the piece, so their number is capped.
        if (starts.size() >= 12) break;
        if (j != start) starts.push_back(j);
    }
    return starts;
}

}  // namespace

int half_bandwidth_of(const std::vector<EndJoints>& members) {
    int widest = 0;
    for (auto [a, b] : members) widest = std::max(widest, std::abs(a - b));
    return half_bandwidth_for(widest);
}

std::vector<int> band_reducing_numbers(int nj, const std::vector<EndJoints>& members,
                                       const std::vector<JointPlace>& places) {
    std::vector<int> given(static_cast<std::size_t>(nj) + 1);
    std::iota(given.begin(), given.end(), 0);
    Adjacency adj(static_cast<std::size_t>(nj) + 1);
    for (auto [a, b] : members) {
        // A member from a joint to itself, or with an end outside 1..nj, adds no neighbour.
        if (a < 1 || b < 1 || a > nj || b > nj || a == b) continue;
        adj[static_cast<std::size_t>(a)].push_back(b);
        adj[static_cast<std::size_t>(b)].push_back(a);
    }
    for (auto& n : adj) {
        std::sort(n.begin(), n.end());
        // List length is used as the joint's degree, so parallel members between the same two
        // joints must count once.
        n.erase(std::unique(n.begin(), n.end()), n.end());
    }
    // Pieces one after the other (the lowest-numbered joint's piece first); each piece takes
    // the start that gives it the narrowest band of its own.
    std::vector<int> sequence;
    std::vector<bool> taken(static_cast<std::size_t>(nj) + 1, false);
    for (int j = 1; j <= nj; ++j) {
        // A joint without members is reached here too and forms a piece of one.
        if (taken[static_cast<std::size_t>(j)]) continue;
        std::vector<int> best_order;
        int best_band = 0;
        for (int s : starts_of_piece(j, adj, taken)) {
            std::vector<int> order = levels_from(s, adj, taken, nullptr);
            // Reversal turns Cuthill-McKee order into its reverse form; the differences between
            // numbers, and so the band, stay the same.
            std::reverse(order.begin(), order.end());
            // Numbers here run from 1 within the piece. No member joins two pieces, so shifting
            // them later by the joints already placed changes no difference.
            std::vector<int> number(static_cast<std::size_t>(nj) + 1, 0);
            for (std::size_t k = 0; k < order.size(); ++k)
                number[static_cast<std::size_t>(order[k])] = static_cast<int>(k) + 1;
            int widest = 0;
            for (int a : order)
                for (int b : adj[static_cast<std::size_t>(a)])
                    widest = std::max(widest, std::abs(number[static_cast<std::size_t>(a)] -
                                                       number[static_cast<std::size_t>(b)]));
            if (best_order.empty() || widest < best_band) {
                best_order = order;
                best_band = widest;
            }
        }
        // Marked only after the choice is made, because all the starts have to walk the same
        // untaken piece.
        for (int a : best_order) taken[static_cast<std::size_t>(a)] = true;
        sequence.insert(sequence.end(), best_order.begin(), best_order.end());
    }
    std::vector<int> renumbered(static_cast<std::size_t>(nj) + 1, 0);
    for (std::size_t k = 0; k < sequence.size(); ++k)
        renumbered[static_cast<std::size_t>(sequence[k])] = static_cast<int>(k) + 1;
    std::vector<std::vector<int>> candidates{given, renumbered};
    if (places.size() == static_cast<std::size_t>(nj)) {
        // Places compared after rounding to a millimetre-like grid, so that a column drawn a
        // hair off plumb still counts as one column.
        auto r3 = [](double v) { return std::floor(v * 1000 + 0.5); };
        // Which sort wins depends on the frame's proportions: a full grid 4 joints wide and 10
        // high has a largest difference of 10 by column but 4 by row, so half-bandwidths of 33 and
        // 15.
        for (bool by_column : {true, false}) {
            std::vector<int> joints(static_cast<std::size_t>(nj));
            std::iota(joints.begin(), joints.end(), 1);
            std::stable_sort(joints.begin(), joints.end(), [&](int a, int b) {
                // Places are indexed from 0, joints from 1. With the rounding above, x = 1.9996
                // and x = 2.0004 both become 2000 and compare equal.
                const JointPlace& p = places[static_cast<std::size_t>(a - 1)];
                const JointPlace& q = places[static_cast<std::size_t>(b - 1)];
                auto ka = by_column ? std::make_pair(r3(p.first), r3(p.second))
                                    : std::make_pair(r3(p.second), r3(p.first));
                auto kb = by_column ? std::make_pair(r3(q.first), r3(q.second))
                                    : std::make_pair(r3(q.second), r3(q.first));
                return ka < kb;
            });
            std::vector<int> number(static_cast<std::size_t>(nj) + 1, 0);
            for (std::size_t k = 0; k < joints.size(); ++k)
                number[static_cast<std::size_t>(joints[k])] = static_cast<int>(k) + 1;
            candidates.push_back(number);
        }
    }
    std::size_t best = 0;
    // The given numbering stands first and only a strictly narrower band replaces it, so joints
    // keep their numbers when nothing is gained.
    for (std::size_t k = 1; k < candidates.size(); ++k)
        if (band_with(members, candidates[k]) < band_with(members, candidates[best])) best = k;
    return candidates[best];
}

}  // namespace kaldex
