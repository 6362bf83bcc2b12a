#pragma once
// The frame that tests/e2e/road.keys types, written down by hand: geometry, the loads of each
// case as resultants, and values worked out on paper for it. Metric units: Kg, mt.
//
//                     + 9       joints 1-3 at X = 0, 4-6 at X = 4, 7-9 at X = 8, storeys of
//                   / |         3 mt, joint 9 at Y = 9: the rafter 6-9 rises 3 in 4 (length 5)
//     3 +--------+ 6  |
//       |        |    |
//     2 +--------+----o 8       o: beam 5-8 pinned at joint 8
//       |        |5   |
//     1 #      4 #    ^ 7       #: fixed supports, ^: a hinge
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace kaldex::test::frame {

struct Joint {
    double x, y;
};
struct Member {
    int j, k, section;
    bool pinned_j, pinned_k;
};
struct Section {
    double area, inertia;  // m2, m4
};
struct Support {
    int joint;
    bool x, y, rotation;
};

inline constexpr double kE = 210000.0 * 10000.0;  // 210000 Kg/cm2 in Kg/m2
inline constexpr double kAlpha = 0.00001;

// Joint n is kJoints[n - 1], and so on.
inline const std::vector<Joint> kJoints = {{0, 0}, {0, 3}, {0, 6}, {4, 0}, {4, 3},
                                           {4, 6}, {8, 0}, {8, 3}, {8, 9}};
inline const std::vector<Member> kMembers = {{1, 2, 1, false, false}, {2, 3, 1, false, false},
                                             {4, 5, 1, false, false}, {5, 6, 1, false, false},
                                             {7, 8, 1, false, false}, {8, 9, 1, false, false},
                                             {2, 5, 2, false, false}, {5, 8, 2, false, true},
                                             {3, 6, 2, false, false}, {6, 9, 3, false, false}};
// 30 x 40 cm and 30 x 50 cm rectangles (A = BH, I = BH^3/12), and the rafter's own section.
inline const std::vector<Section> kSections = {{0.12, 0.0016}, {0.15, 0.003125}, {0.12, 0.0025}};
inline const std::vector<Support> kSupports = {
    {1, true, true, true}, {4, true, true, true}, {7, true, true, false}};

// A load on a joint or the resultant of a member load, in global axes (Y up, moments
// counter-clockwise), with the point where it acts.
struct JointLoad {
    int joint;
    double fx, fy, m;
};
struct Resultant {
    int member;
    double fx, fy, x, y;
};

// Six values as the results report prints them: axial, shear and moment at end J, then at K.
using Printed = std::array<double, 6>;
struct FixedEnd {
    int member;
    Printed values;
};

struct Case {
    std::string title;  // as the results report prints it
    std::vector<JointLoad> joint_loads;
    std::vector<Resultant> member_loads;
    double sum_rx, sum_ry, sum_moment;  // the reactions' totals (moment about joint 1)
    std::vector<FixedEnd> fixed_end;
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.title;
}

// Fixed-end actions of a fixed-fixed member under a full uniform transverse load w (per metre
// of the member) and an axial share p per metre, as printed (end J axial and moment negated,
// end K shear negated).
inline Printed uniform(double w, double p, double length) {
    double shear = w * length / 2, moment = w * length * length / 12, axial = p * length / 2;
    return {-axial, shear, -moment, axial, -shear, -moment};
}

// Fixed-end actions of a member held at both ends against a temperature change (an axial force)
// and a gradient (equal and opposite end moments), as printed.
inline Printed thermal(double axial, double moment) {
    return {-axial, 0, moment, -axial, 0, moment};
}

// The loads typed in the road, turned into resultants by hand.
inline const std::vector<Case>& cases() {
    static const std::vector<Case> list = {
        {"[  DEAD LOAD ]",
         {{9, 0, -1000, 0}},
         // 2000 Kg/mt on the beams (8000 each), 1500 Kg/mt over the rafter's 4 mt projection.
         {{7, 0, -8000, 2, 3}, {9, 0, -8000, 2, 6}, {8, 0, -8000, 6, 3}, {10, 0, -6000, 6, 7.5}},
         0,
         31000,
         // 8000*2 + 8000*2 + 8000*6 + 6000*6 + 1000*8
         124000,
         {{7, uniform(2000, 0, 4)},
          {9, uniform(2000, 0, 4)},
          // Pinned at K: 5wL/8 and 3wL/8, wL^2/8 at J only.
          {8, {0, 5000, -4000, 0, -3000, 0}},
          // Across the rafter 1500*0.8^2 = 960 per metre of its length, along it 1500*0.8*0.6.
          {10, uniform(960, 720, 5)}}},
        {"[  LIVE LOAD ]",
         {},
         {{7, 0, -3000, 2, 3}},
         0,
         3000,
         6000,
         // 3000 Kg at mid-span: P/2 and PL/8.
         {{7, {0, 1500, -1500, 0, -1500, -1500}}}},
        {"[  WIND LOAD ]",
         {{2, 1000, 0, 0}, {3, 500, 0, 0}},
         // 400 Kg/mt up the left columns, 300 Kg/mt over the rafter's 3 mt rise.
         {{1, 1200, 0, 0, 1.5}, {2, 1200, 0, 0, 4.5}, {10, 900, 0, 6, 7.5}},
         -4800,
         0,
         // 1000*3 + 500*6 + 1200*1.5 + 1200*4.5 + 900*7.5
         19950,
         {{1, uniform(400, 0, 3)},
          {2, uniform(400, 0, 3)},
          // Across the rafter 300*0.6^2 = 108 per metre, along it -300*0.6*0.8.
          {10, uniform(108, -144, 5)}}},
        {"[ TEMPERATURE]",
         {},
         {},
         0,
         0,
         0,
         // Both ends held: N = E A alpha Tu = 63000, M = E I alpha Tg = 656.25.
         {{9, thermal(kE * 0.15 * kAlpha * 20, kE * 0.003125 * kAlpha * 10)}}},
    };
    return list;
}

// Load combinations typed in the envelope menu: factors for DEAD, LIVE, WIND, SISM, TEMP, EART.
inline const std::vector<std::array<double, 6>> kCombinations = {{1.4, 1.7, 0, 0, 0, 0},
                                                                 {1.05, 1.275, 1.275, 0, 0, 0},
                                                                 {0.9, 0, -1.3, 0, 0, 0},
                                                                 {1, 0, 0, 0, 1, 0}};

}  // namespace kaldex::test::frame
