/*
 * Turns flat member and joint loads into load-file records, case by case. Each entry is resolved
 * to member or joint numbers, its load is split into a vertical-load and a horizontal-load part
 * for each member, and the parts gather in one map per case. Self-weight goes the same way into
 * case 1. Members with equal geometry and loads are then grouped, and the records are appended to
 * the model's cases. Faults are collected, not thrown, and do not stop the appending, so the model
 * may hold part of the loads when the result lists faults.
 */
#include "load_conversion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "common/load_cases.h"
#include "common/loads.h"
#include "common/numfmt.h"
#include "layer_names.h"

namespace kaldex {

namespace {

// One member's loads of one case in the records' terms: vertical-load and horizontal-load parts.
struct MemberRecords {
    std::vector<DistributedLoad> distributed[2];  // [0] vertical-load record, [1] horizontal
    std::vector<PointLoad> points[2];
    bool empty() const {
        return distributed[0].empty() && distributed[1].empty() && points[0].empty() &&
               points[1].empty();
    }
};

// Compares values exactly and in order: two members given the same loads in a different order are
// not the same here, and end up in separate groups.
bool same(const MemberRecords& a, const MemberRecords& b) {
    for (int k = 0; k < 2; ++k) {
        if (a.distributed[k].size() != b.distributed[k].size() ||
            a.points[k].size() != b.points[k].size())
            return false;
        for (std::size_t i = 0; i < a.distributed[k].size(); ++i) {
            const DistributedLoad &x = a.distributed[k][i], &y = b.distributed[k][i];
            if (x.w1 != y.w1 || x.w2 != y.w2 || x.a != y.a || x.b != y.b) return false;
        }
        for (std::size_t i = 0; i < a.points[k].size(); ++i)
            if (a.points[k][i].position != b.points[k][i].position ||
                a.points[k][i].value != b.points[k][i].value)
                return false;
    }
    return true;
}

// Below this share of the load, the component a record cannot carry is rounding of the
// cosines (a local load on a level member), not a load.
constexpr double kNegligible = 1e-3;

// One record kind of a member: its projection, and the end its positions count from.
struct RecordAxis {
    // Kept unrounded for scaling intensities; the rounded projection below serves as the upper
    // limit of a position.
    double along = 0;       // length of the projection, L·|cos| or L·|sin|
    float projection = 0;   // as the records round it
    bool from_j = true;     // positions count from end J
    bool available = true;  // the member has a record of this kind
};

// Holds references to the geometry, the places and the result, which must all outlive it. Entries
// are first resolved with members_of or joint_of, and add then writes one member's share of an
// entry into that member's records.
class Converter {
  public:
    Converter(const Geometry& g, const LoadPlaces& places, LoadsAdded& out)
        : g_(g), places_(places), out_(out) {}

    // A layer takes precedence over ends, and ends over member numbers; the first one present is
    // the only one used. A number listed twice is returned twice, so its load is added twice.
    std::vector<int> members_of(const MemberLoadEntry& e) {
        std::vector<int> found;
        if (!e.layer.empty()) {
            if (places_.member_layers.empty()) {
                fault(e.path + ".layer", "a layer names members only in a drawing's side file");
                return found;
            }
            // Reads the layer of member m at m-1, so a list that is not empty must have an entry
            // for every member of the geometry.
            for (int m = 1; m <= g_.nm(); ++m)
                if (layer_key(places_.member_layers[static_cast<std::size_t>(m - 1)]) ==
                    layer_key(e.layer))
                    found.push_back(m);
            if (found.empty())
                fault(e.path + ".layer", "no member is on layer " + shown_text(e.layer));
            return found;
        }
        if (e.ends) {
            const auto& p = *e.ends;
            const int a = joint_at(p[0], p[1]), b = joint_at(p[2], p[3]);
            for (int m = 1; m <= g_.nm(); ++m) {
                const Member& mb = g_.member(m);
                // The ends match in either order, and joint_at's 0 for "no joint" is ruled out
                // first. Several members between the same two joints are all taken.
                if (a && b && ((mb.jj == a && mb.jk == b) || (mb.jj == b && mb.jk == a)))
                    found.push_back(m);
            }
            if (found.empty()) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "no member has its ends at (%g, %g) and (%g, %g)",
                              p[0], p[1], p[2], p[3]);
                fault(e.path + ".ends", buf);
            }
            return found;
        }
        // An unknown number is reported and left out, while the others in the list still get the
        // load.
        for (int m : e.members) {
            if (numbered(m, g_.nm()))
                found.push_back(m);
            else
                fault(e.path, "member " + std::to_string(m) + " does not exist");
        }
        return found;
    }

    // Returns 0 after recording a fault, and the caller must skip that entry: joint numbers start
    // at 1. A place, when given, is used instead of the number.
    int joint_of(const JointLoadEntry& e) {
        if (!e.at) {
            if (numbered(e.joint, g_.nj())) return e.joint;
            fault(e.path + ".joint", "joint " + std::to_string(e.joint) + " does not exist");
            return 0;
        }
        const int j = joint_at(e.at->first, e.at->second);
        if (j == 0) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "no joint stands at (%g, %g)", e.at->first,
                          e.at->second);
            fault(e.path + ".at", buf);
        }
        return j;
    }

    // For a member of length 5 with cos 0.6 and sin 0.8, the vertical-load record (kind 0) runs
    // over 3 and the horizontal-load record (kind 1) over 4.
    RecordAxis axis(int m, int kind) const {
        const Member& mb = g_.member(m);
        const Joint &j = g_.joint(mb.jj), &k = g_.joint(mb.jk);
        RecordAxis a;
        const bool vertical_loads = kind == 0;
        a.along = mb.length * (vertical_loads ? std::fabs(mb.cos) : std::fabs(mb.sin));
        a.projection = projected_length(mb.length, mb.cos, vertical_loads);
        // A vertical-load record counts from the left end, a horizontal one from the lower.
        a.from_j = vertical_loads ? j.x <= k.x : j.y <= k.y;
        // Both tests must pass: the slope class has to allow this kind of record, and the rounded
        // projection must not have become zero.
        const DirectionClass c = direction_class(mb.cos);
        a.available = a.projection > 0 && (vertical_loads ? c != DirectionClass::vertical
                                                          : c != DirectionClass::horizontal);
        return a;
    }

    // The record position of the point at distance `xi` from end J.
    static float position(const RecordAxis& a, double xi, double length) {
        // With J at the right end, a point 2 from J on a member of length 5 has t = 1 - 2/5 = 0.6;
        // over a projection of 3 its record position is 1.8.
        const double t = a.from_j ? xi / length : 1 - xi / length;
        // The clamp is against the rounded projection, because the unrounded product can come out
        // slightly beyond it at the far end.
        return static_cast<float>(std::clamp(t * a.along, 0.0, static_cast<double>(a.projection)));
    }

    // The load's direction in global axes, per unit of its value.
    std::pair<double, double> unit(const MemberLoadEntry& e, int m) const {
        const Member& mb = g_.member(m);
        switch (e.direction) {
            case LoadDirection::gravity:
                return {0, -1};
            case LoadDirection::global_x:
                return {1, 0};
            case LoadDirection::global_y:
                return {0, 1};
            case LoadDirection::local_x:
                return {mb.cos, mb.sin};
            case LoadDirection::local_y:
                // Local y is local x turned a quarter turn counterclockwise. On a level member
                // running left to right it points up, so a downward load has a negative value
                // there; on one running right to left it points down.
                return {-mb.sin, mb.cos};
        }
        return {0, 0};
    }

    // Distance from end J of a position the entry gives.
    double along_member(const MemberLoadEntry& e, int m, double given) const {
        // Undoes what position does. Record positions are measured along the horizontal-load
        // projection for global_x and along the vertical-load one for other directions. With
        // length 5 and projection 3, a given 1.8 is 3 from the end it counts from, so the result
        // is 3 if that end is J and 5 - 3 = 2 if it is K.
        if (!e.record_positions) return given;
        const int kind = e.direction == LoadDirection::global_x ? 1 : 0;
        const RecordAxis a = axis(m, kind);
        const double length = g_.member(m).length;
        // A member with no projection of this kind gives 0 here instead of a division by zero; add
        // reports it when the load needs that record.
        const double xi = a.along > 0 ? given / a.along * length : 0;
        return a.from_j ? xi : length - xi;
    }

    // One entry can feed both records: a local load on an inclined member has a vertical and a
    // horizontal component, and each is checked and stored on its own. A fault in one does not
    // take back the other.
    void add(const MemberLoadEntry& e, int m, MemberRecords& r) {
        const Member& mb = g_.member(m);
        const double length = mb.length;
        const auto [dx, dy] = unit(e, m);
        // Global components of one unit of the load: the vertical one downward for the record.
        const double component[2] = {-dy, dx};
        for (int kind = 0; kind < 2; ++kind) {
            // The test is on the direction's component, not on the load's size, so a small load is
            // never dropped for being small.
            if (std::fabs(component[kind]) < kNegligible) continue;
            const RecordAxis a = axis(m, kind);
            if (!a.available) {
                fault(e.path, "member " + std::to_string(m) +
                                  (kind == 0 ? " is vertical: the records cannot carry a vertical "
                                               "load on it"
                                             : " is level: the records cannot carry a load along "
                                               "it"));
                continue;
            }
            if (e.shape == LoadShape::point) {
                const double xi = along_member(e, m, e.x);
                // The little excess allowed for rounding, up to 5.000005 on a length of 5, is
                // brought back to the end by the clamp in position.
                if (xi < 0 || xi > length * (1 + 1e-6)) {
                    fault(e.path + ".x", "beyond member " + std::to_string(m));
                    continue;
                }
                // A concentrated force is only resolved into its component; unlike an intensity,
                // it does not depend on the length it is measured over.
                r.points[kind].push_back({position(a, xi, length), e.p * component[kind]});
                overflow(e, m, r.points[kind].size(), "point");
                continue;
            }
            const double from = along_member(e, m, e.from.value_or(0));
            const double to = e.to ? along_member(e, m, *e.to) : length;
            // Takes the smaller and the larger because from may exceed to: record positions 0 to 3
            // counted from end K become 5 and 0 from J on a member of length 5.
            if (std::min(from, to) < -1e-6 * length || std::max(from, to) > length * (1 + 1e-6)) {
                fault(e.path, "the stretch lies beyond member " + std::to_string(m));
                continue;
            }
            // Per length of the member, then per length of this record's projection.
            const double global_share =
                e.direction == LoadDirection::global_x ? std::fabs(mb.sin) : std::fabs(mb.cos);
            const double per_length = e.per_projection ? global_share : 1;
            // Keeps the total load unchanged. Gravity 10 per length on a member of length 5 and
            // cos 0.6 is 50 in all; scale is 5/3, giving 16.67 over the projection of 3, again 50.
            // Given per projection, the share 0.6 comes in first and the record holds 10.
            const double scale = per_length * component[kind] * length / a.along;
            DistributedLoad d{static_cast<float>(e.w1 * scale), static_cast<float>(e.w2 * scale),
                              position(a, from, length), position(a, to, length)};
            // Positions that count from K reverse the stretch, so each intensity must move with
            // its position. With J at the right, 1 to 4 on length 5 and projection 3 becomes 2.4
            // to 0.6; after the swap the stretch starts at 0.6 with the intensity that belonged to
            // 4.
            if (d.a > d.b) std::swap(d.a, d.b), std::swap(d.w1, d.w2);
            r.distributed[kind].push_back(d);
            overflow(e, m, r.distributed[kind].size(), "distributed");
        }
    }

    void fault(const std::string& path, const std::string& text) {
        out_.faults.push_back({path, text});
    }

  private:
    void overflow(const MemberLoadEntry& e, int m, std::size_t count, const char* kind) {
        // Tests for equality so that a list going over the limit is reported once, at its first
        // excess load, and not again for each one after it.
        if (count == kMaxLoadsPerKind + 1)
            fault(e.path, "member " + std::to_string(m) + " would carry more than " +
                              std::to_string(kMaxLoadsPerKind) + " " + kind + " loads in " +
                              kCaseCodes[static_cast<std::size_t>(e.case_index)] +
                              " (a record holds " + std::to_string(kMaxLoadsPerKind) + ")");
    }
    // Gives the number of the first joint within the tolerance, or 0 if there is none. With a
    // tolerance of 0.001, (3.0005, 0) finds a joint at (3, 0). The places searched may be a
    // drawing's coordinates, not the geometry's.
    int joint_at(double x, double y) const {
        for (std::size_t j = 0; j < places_.joints.size(); ++j)
            if (std::hypot(places_.joints[j].first - x, places_.joints[j].second - y) <=
                places_.tolerance)
                return static_cast<int>(j) + 1;
        return 0;
    }
    // Layers compare as the drawing reader reads them: case, blanks and '_' for '-' aside, and
    // a section layer by its section whatever pins it names (SECTION-25x45-PIN-J is on
    // SECTION-25x45).
    static std::string layer_key(const std::string& name) {
        // The reason for a faulty section name is dropped on purpose: such a name is still
        // compared, as plain text, below.
        std::string fault;
        const std::optional<LayerMeaning> meaning = layer_meaning(name, fault);
        if (meaning && meaning->kind == LayerMeaning::Kind::section) {
            SectionLayer s = meaning->section;
            s.release_j = s.release_k = 0;
            return section_layer_name(s);
        }
        // For example, "roof beams" and "Roof_Beams" both become "ROOF-BEAMS".
        std::string key = name;
        for (char& c : key)
            c = c == ' ' || c == '_'
                    ? '-'
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return key;
    }
    const Geometry& g_;
    const LoadPlaces& places_;
    LoadsAdded& out_;
};

// The groups of a case: members in number order, a member joining the first open group whose
// first member has its length and slope and whose records are its own.
std::vector<LoadGroupRecord> grouped_records(const Geometry& g,
                                             const std::map<int, MemberRecords>& members) {
    // `loads` points into the caller's map, at the records of the member that opened the group. It
    // stays valid because the map is not changed while the groups exist.
    struct Group {
        std::vector<int> members;
        const MemberRecords* loads;
    };
    std::vector<Group> groups;
    for (const auto& [m, r] : members) {
        // A member can be in the map without loads, since its entry is made before add runs and
        // add may refuse the load.
        if (r.empty()) continue;
        const Member& mb = g.member(m);
        // Points into `groups`, so it must be used before the next push_back, which may move the
        // elements.
        Group* home = nullptr;
        for (Group& gr : groups) {
            const Member& first = g.member(gr.members.front());
            // A full group takes no more members; the next one like it opens a new group. The
            // slope classes must agree because the first member's class decides which records the
            // whole group gets.
            if (gr.members.size() < kMaxGroupMembers &&
                direction_class(first.cos) == direction_class(mb.cos) &&
                may_join_mechanical(mb.length, mb.cos, first.length, first.cos) &&
                same(*gr.loads, r)) {
                home = &gr;
                break;
            }
        }
        if (home)
            home->members.push_back(m);
        else
            groups.push_back({{m}, &r});
    }
    std::vector<LoadGroupRecord> records;
    for (const Group& gr : groups) {
        const DirectionClass c = direction_class(g.member(gr.members.front()).cos);
        for (int kind = 0; kind < 2; ++kind) {
            // A level member carries a vertical-load record, a vertical one a horizontal-load
            // record, an inclined one both, in that order, as the load screens write them.
            if ((kind == 0 && c == DirectionClass::vertical) ||
                (kind == 1 && c == DirectionClass::horizontal))
                continue;
            // An inclined group gets both records even if one has no loads: a purely horizontal
            // load gives an empty vertical-load record followed by the loaded horizontal one.
            LoadGroupRecord rec;
            rec.members = gr.members;
            rec.vertical_flag = kind == 0 ? 1 : 0;
            rec.horizontal_flag = kind == 1 ? 1 : 0;
            rec.distributed = gr.loads->distributed[kind];
            rec.points = gr.loads->points[kind];
            records.push_back(rec);
        }
    }
    return records;
}

}  // namespace

// Leaves member_layers empty, which makes members_of refuse entries that name a layer.
LoadPlaces model_places(const Geometry& g) {
    LoadPlaces p;
    for (const Joint& j : g.joints) p.joints.emplace_back(j.x, j.y);
    return p;
}

LoadsAdded add_model_loads(ProjectModel& model, const ModelLoads& loads, const LoadPlaces& places) {
    LoadsAdded out;
    if (loads.empty()) return out;
    const Geometry& g = model.geometry;
    Converter convert(g, places, out);
    // Indexed by case number from 1; the loop that writes the cases starts at 1 too, so slot 0 is
    // not used.
    std::map<int, MemberRecords> members[kCases + 1];
    std::map<int, JointLoad> joints[kCases + 1];
    std::vector<std::string> first_entry[kCases + 1];  // the entry that loads member m first
    for (auto& f : first_entry) f.resize(static_cast<std::size_t>(g.nm()) + 1);

    // Keeps the first path only, so that a clash with the case's own records is reported at one
    // entry however many load the member.
    auto note_member = [&](int c, int m, const std::string& path) {
        std::string& first = first_entry[c][static_cast<std::size_t>(m)];
        if (first.empty()) first = path;
    };
    for (const MemberLoadEntry& e : loads.members) {
        for (int m : convert.members_of(e)) {
            convert.add(e, m, members[e.case_index][m]);
            note_member(e.case_index, m, e.path);
        }
    }
    int self_loaded = 0, self_vertical = 0;
    if (loads.unit_weight > 0) {
        MemberLoadEntry own;
        own.path = "self_weight";
        own.case_index = 1;
        for (int m = 1; m <= g.nm(); ++m) {
            const Member& mb = g.member(m);
            const double w = loads.unit_weight * mb.area;
            ++self_loaded;
            if (direction_class(mb.cos) == DirectionClass::vertical) {
                // The records cannot load a vertical member along its axis: half its weight at
                // each end, as a joint load.
                ++self_vertical;
                for (int j : {mb.jj, mb.jk}) {
                    // A joint shared by several vertical members sums their halves. With unit
                    // weight 25 and area 0.1, w is 2.5; a length of 4 then puts 2.5 * 4 / 2 = 5 on
                    // each end, subtracted because v is positive upward.
                    JointLoad& l = joints[1][j];
                    l.joint = j;
                    l.v -= static_cast<float>(w * mb.length / 2);
                }
                continue;
            }
            own.w1 = own.w2 = w;
            convert.add(own, m, members[1][m]);
            note_member(1, m, own.path);
        }
        out.notes.push_back("Self-weight: " + std::to_string(self_loaded) + " members in DEAD" +
                            (self_vertical > 0 ? ", " + std::to_string(self_vertical) +
                                                     " vertical ones as joint loads at their ends"
                                               : ""));
    }
    for (const JointLoadEntry& e : loads.joints) {
        const int j = convert.joint_of(e);
        if (j == 0) continue;
        // The same map already holds the self-weight of vertical members, so entries for one joint
        // add to it and to each other.
        JointLoad& l = joints[e.case_index][j];
        l.joint = j;
        l.h += static_cast<float>(e.fx);
        l.v += static_cast<float>(e.fy);
        l.m += static_cast<float>(e.moment);
    }
    for (int c = 1; c <= kCases; ++c) {
        // A case that gets nothing is passed over before the next step, which would otherwise
        // create an empty load file for it.
        if (members[c].empty() && joints[c].empty()) continue;
        auto& lf = model.cases[static_cast<std::size_t>(c)];
        if (!lf) lf = LoadFile{};
        // A member both in the case's records and in the flat list: the later vertical record
        // would replace the earlier in the analysis.
        std::set<int> recorded;
        // Must be gathered before the new records are appended, or the flat list's own members
        // would be found here. Record members may carry a sign, hence the absolute value.
        for (const LoadGroupRecord& r : lf->records)
            for (int e : r.members) recorded.insert(std::abs(e));
        for (const auto& [m, r] : members[c])
            if (!r.empty() && recorded.count(m))
                convert.fault(first_entry[c][static_cast<std::size_t>(m)],
                              "member " + std::to_string(m) + " has a record in loads." +
                                  kCaseCodes[static_cast<std::size_t>(c)] +
                                  ".records too; give its loads in one place");
        for (const auto& [joint, add] : joints[c]) {
            // The copy is for the lambda below: C++17 does not let a lambda capture a structured
            // binding.
            const int j = joint;
            auto it = std::find_if(lf->joints.begin(), lf->joints.end(),
                                   [j](const JointLoad& l) { return l.joint == j; });
            if (it == lf->joints.end()) {
                lf->joints.push_back(add);
            } else {
                it->h += add.h;
                it->v += add.v;
                it->m += add.m;
            }
        }
        for (LoadGroupRecord& r : grouped_records(g, members[c])) {
            // The flag is set only by a record that has loads, so the empty half of an inclined
            // pair leaves it as it was. This has to be read before the record is moved from.
            if (!r.empty_loads()) (r.horizontal() ? lf->ih : lf->iv) = 1;
            lf->records.push_back(std::move(r));
        }
    }
    return out;
}

}  // namespace kaldex
