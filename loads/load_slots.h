#pragma once
// The loads of the group in progress, held positionally in ten slots of each kind, and the
// group itself: its signed members, its direction and which of its records is being edited.
#include <array>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"

namespace kaldex::loads {

struct LoadSlots {
    std::array<DistributedLoad, kMaxLoadsPerKind> distributed{};
    std::array<PointLoad, kMaxLoadsPerKind> points{};
    int nd = 0, np = 0;  // slot k (from 1) of a kind is in use when k <= its count
    ThermalLoad thermal;

    static bool holds(const DistributedLoad& d) { return d.w1 != 0 || d.w2 != 0; }
    static bool holds(const PointLoad& p) { return p.value != 0; }

    void clear() { *this = LoadSlots{}; }
    // Removing load k (from 1) clears its slot and moves the loaded slots behind it up.
    void eliminate_distributed(int k);
    void eliminate_point(int k);

    static LoadSlots from_record(const LoadGroupRecord& r);
    // The loads as a record's load part (members and flags are the caller's).
    void fill(LoadGroupRecord& r) const;
};

// Which way the loads of the record being edited act (none before the first member is known,
// and in the temperature case).
enum class LoadKind { none, vertical, horizontal };

struct LoadGroup {
    int number = 0;
    std::vector<int> members;  // signed; a negative entry is mirrored
    int first_member = 0;      // absolute number of the member that started the group
    DirectionClass first_class = DirectionClass::horizontal;
    LoadKind kind = LoadKind::none;
    bool horizontal_part = false;  // the second record of a group of inclined members
    int vertical_flag = 0, horizontal_flag = 1;
    LoadSlots loads;

    // The member whose length and cosine rule the group: its first entry, or the member that
    // started it when every entry has been eliminated.
    int ruling_member() const;
    char axis() const {
        return kind == LoadKind::vertical ? 'X' : kind == LoadKind::horizontal ? 'Y' : ' ';
    }
    const char* label() const;
    // Projected length of the loads being edited (rule of the first member).
    float projected(const Geometry& g) const;
    LoadGroupRecord record(bool temperature) const;
};

// Sets kind, label and flags of a record of horizontal or vertical loads.
void set_kind(LoadGroup& g, LoadKind kind);

}  // namespace kaldex::loads
