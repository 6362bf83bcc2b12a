// Band-reducing joint numbers, judged by the suite's half-bandwidth 3 * max |JK - JJ| + 3.
#include "exchange/band_renumbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace kaldex {
namespace {

std::vector<EndJoints> renumbered(const std::vector<EndJoints>& members,
                                  const std::vector<int>& n) {
    std::vector<EndJoints> out;
    for (auto [a, b] : members)
        out.push_back({n[static_cast<std::size_t>(a)], n[static_cast<std::size_t>(b)]});
    return out;
}

bool permutation(int nj, std::vector<int> n) {
    n.erase(n.begin());
    std::sort(n.begin(), n.end());
    std::vector<int> all(static_cast<std::size_t>(nj));
    std::iota(all.begin(), all.end(), 1);
    return n == all;
}

// A storey frame of `bays` bays and `storeys` storeys; joints numbered by `order`.
struct Grid {
    int columns, rows;
    std::vector<EndJoints> members;
    std::vector<JointPlace> places;
};
Grid grid(int columns, int rows, const std::vector<int>& number) {
    Grid g{columns, rows, {}, {}};
    auto at = [&](int c, int r) { return number[static_cast<std::size_t>(c * rows + r)]; };
    g.places.resize(number.size());
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            g.places[static_cast<std::size_t>(at(c, r) - 1)] = {c * 5.0, r * 3.5};
            if (r + 1 < rows) g.members.push_back({at(c, r), at(c, r + 1)});
            if (c + 1 < columns && r > 0) g.members.push_back({at(c, r), at(c + 1, r)});
        }
    return g;
}

TEST(BandRenumbering, HalfBandwidthRule) {
    EXPECT_EQ(half_bandwidth_of({{1, 2}, {2, 5}, {5, 4}}), 12);
    EXPECT_EQ(half_bandwidth_of({{1, 34}}), 102);
}

TEST(BandRenumbering, ChainAndLadderNumberedBadly) {
    // A chain 1-10-2-9-3-8-...: each member spans far; a good numbering spans 1.
    std::vector<EndJoints> chain;
    const int order[] = {1, 10, 2, 9, 3, 8, 4, 7, 5, 6};
    for (int k = 0; k + 1 < 10; ++k) chain.push_back({order[k], order[k + 1]});
    std::vector<int> n = band_reducing_numbers(10, chain);
    EXPECT_TRUE(permutation(10, n));
    EXPECT_EQ(half_bandwidth_of(renumbered(chain, n)), 6);

    // A ladder of 30 rungs numbered down one rail and then the other (band 3*30+3): rungs
    // numbered in pairs give a span of 2.
    std::vector<EndJoints> ladder;
    for (int k = 1; k <= 30; ++k) {
        ladder.push_back({k, k + 30});
        if (k < 30) ladder.push_back({k, k + 1}), ladder.push_back({k + 30, k + 31});
    }
    EXPECT_EQ(half_bandwidth_of(ladder), 93);
    n = band_reducing_numbers(60, ladder);
    EXPECT_TRUE(permutation(60, n));
    EXPECT_EQ(half_bandwidth_of(renumbered(ladder, n)), 9);
}

TEST(BandRenumbering, NeverWiderThanGiven) {
    std::vector<EndJoints> chain{{1, 2}, {2, 3}, {3, 4}};
    std::vector<int> n = band_reducing_numbers(4, chain);
    EXPECT_EQ(half_bandwidth_of(renumbered(chain, n)), 6);
}

TEST(BandRenumbering, LargeFrameShuffledGetsItsColumnBand) {
    // 20 columns of 20 joints (400 joints, the suite's limit), numbered at random.
    std::vector<int> number(400);
    std::iota(number.begin(), number.end(), 1);
    std::mt19937 rng(7);
    std::shuffle(number.begin(), number.end(), rng);
    Grid g = grid(20, 20, number);
    ASSERT_GT(half_bandwidth_of(g.members), 99);
    std::vector<int> n = band_reducing_numbers(400, g.members, g.places);
    EXPECT_TRUE(permutation(400, n));
    // Column by column: a beam spans one column of 20 joints.
    EXPECT_EQ(half_bandwidth_of(renumbered(g.members, n)), 63);
    // Without the places, Cuthill-McKee alone still brings it down a long way.
    n = band_reducing_numbers(400, g.members);
    EXPECT_LT(half_bandwidth_of(renumbered(g.members, n)), half_bandwidth_of(g.members) / 4);
}

}  // namespace
}  // namespace kaldex
