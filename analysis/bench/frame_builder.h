#pragma once
// Frames built in code for the tests and the benchmark: a grid of storeys and bays with
// columns, beams and braces, pinned members and loads in all six cases, up to the limits of
// the suite (400 joints, 800 members, half-bandwidth 99).
#include <array>
#include <optional>
#include <vector>

#include "common/config.h"
#include "common/geometry.h"
#include "common/loads.h"

namespace kaldex::frames {

struct GridFrame {
    int joints_per_level = 4;  // joints of a full level (the column lines)
    int levels = 3;            // levels of joints, the supports at level 0 included
    int top_joints = 0;        // joints of an extra, narrower top level (0: none)
    int braces = 2;            // diagonal braces, spread over the bays from the bottom up
    float bay = 5.0f, storey = 3.5f;
};

struct FrameProject {
    Geometry geometry;
    // Loads of case 1..6 (index 0 unused); every case has member loads.
    std::array<std::optional<LoadFile>, 7> cases;
};

FrameProject grid_frame(const GridFrame& layout, const Config& cfg);
// 400 joints, 800 members, NB = 99: 12 levels of 32 joints and a top level of 16, 76 braces.
FrameProject limit_frame(const Config& cfg);

// Load records of the two directions (members to be filled in).
LoadGroupRecord vertical_record(std::vector<DistributedLoad> d, std::vector<PointLoad> p = {});
LoadGroupRecord horizontal_record(std::vector<DistributedLoad> d, std::vector<PointLoad> p = {});

// The loaded members of a case in entry order, each once (the PUNT.DAT list).
std::vector<int> loaded_members(const LoadFile& lf);

// GEOMETRY.DAT, the load and point files of every case, and the result files emptied.
void write_project(const Config& cfg, const FrameProject& p);

}  // namespace kaldex::frames
