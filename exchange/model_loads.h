#pragma once
// Loads as engineers write them, beside the records the load screens enter: flat lists
// "member_loads" and "joint_loads", and the members' own weight. The importer turns them into
// the suite's records exactly:
//   - an entry names its members by number ("member", "members"), by their section layer
//     ("layer", a drawing's side file) or by the coordinates of both ends ("ends"); a joint load
//     its joint by number ("joint") or by coordinates ("at"), in drawing units for a drawing,
//     so that loads can be written before the first import;
//   - kinds uniform, trapezoidal (two intensities over a stretch) and point; directions
//     gravity (-Y), global-x, global-y, local-x (along the member) and local-y (normal to it);
//     intensities per length of the member or per projection (what a record stores); positions
//     along the member from end J, or as the records measure them;
//   - a vertical-load record holds W per horizontal projection, positive downward, placed from
//     the member's left end; a horizontal-load record W per vertical projection, positive in +X,
//     placed from its lower end. So a load per length w gives W = w·L/projection, and a local
//     load on an inclined member both records;
//   - every load of one member in one case goes into one record of each kind (a second vertical
//     record of a member would replace the first in the analysis); the loads of one joint are
//     summed (joint loads are assigned, not added);
//   - members of equal length and slope with equal records form a group of at most 15.
// Only what the records cannot hold is refused, naming the entry: more than 10 distributed or
// 10 point loads on one member in one case, a load along a level member or a vertical load on
// a vertical member (whose projection for it is 0).
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kaldex {

enum class LoadDirection { gravity, global_x, global_y, local_x, local_y };
enum class LoadShape { uniform, trapezoidal, point };

struct MemberLoadEntry {
    std::string path;  // "member_loads[3]", for the faults
    int case_index = 0;
    std::vector<int> members;                   // by number
    std::string layer;                          // or by section layer (a drawing)
    std::optional<std::array<double, 4>> ends;  // or by the places of both ends: x1, y1, x2, y2
    LoadShape shape = LoadShape::uniform;
    LoadDirection direction = LoadDirection::gravity;
    bool per_projection = false;     // intensities per projected length, as the records store
    bool record_positions = false;   // positions measured as the records measure them
    double w1 = 0, w2 = 0;           // intensities at `from` and `to` (uniform: both w)
    std::optional<double> from, to;  // the stretch; the whole member when absent
    double p = 0, x = 0;             // a point load and its position
};

struct JointLoadEntry {
    std::string path;
    int case_index = 0;
    int joint = 0;                                // by number
    std::optional<std::pair<double, double>> at;  // or by its place
    double fx = 0, fy = 0, moment = 0;            // global axes, fy upward
};

struct ModelLoads {
    std::vector<MemberLoadEntry> members;
    std::vector<JointLoadEntry> joints;
    double unit_weight = 0;  // γ of "self_weight": true (kgf/m³ or lb/ft³); 0 for none
    bool empty() const { return members.empty() && joints.empty() && unit_weight == 0; }
};

// Faults of unknown keys in the entries (with their paths), for the model's key check.
void model_loads_key_faults(const nlohmann::json& model, std::vector<std::string>& faults);

// The lists of the model; a value of the wrong kind is a DataError "source: path: fault".
ModelLoads read_model_loads(const nlohmann::json& model, const std::string& source);

}  // namespace kaldex
