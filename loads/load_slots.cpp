/*
 * Keeps the loads of one group in fixed slots and converts them to and from a load record.
 * from_record fills the slots, and record or fill writes back just the counted ones, so the loaded
 * slots must stay packed at the front and the counts must change along with them.
 */
#include "loads/load_slots.h"

#include <algorithm>
#include <cstdlib>

namespace kaldex::loads {

namespace {
template <typename Slot, std::size_t N>
void eliminate(std::array<Slot, N>& slots, int& count, int k) {
    // The emptied slot no longer passes holds, so the stable partition closes the gap and keeps
    // the order: loads A, B, C with k = 2 become A, C. k must lie between 1 and the count.
    slots[static_cast<std::size_t>(k - 1)] = Slot{};
    auto end = std::stable_partition(slots.begin(), slots.end(),
                                     [](const Slot& s) { return LoadSlots::holds(s); });
    std::fill(end, slots.end(), Slot{});
    --count;
}
}  // namespace

void LoadSlots::eliminate_distributed(int k) {
    eliminate(distributed, nd, k);
}
void LoadSlots::eliminate_point(int k) {
    eliminate(points, np, k);
}

LoadSlots LoadSlots::from_record(const LoadGroupRecord& r) {
    LoadSlots s;
    s.thermal = r.thermal;
    // Loads beyond the slot capacity are dropped here, so the copy cannot overrun the arrays.
    s.nd = static_cast<int>(std::min<std::size_t>(r.distributed.size(), kMaxLoadsPerKind));
    s.np = static_cast<int>(std::min<std::size_t>(r.points.size(), kMaxLoadsPerKind));
    std::copy_n(r.distributed.begin(), s.nd, s.distributed.begin());
    std::copy_n(r.points.begin(), s.np, s.points.begin());
    return s;
}

void LoadSlots::fill(LoadGroupRecord& r) const {
    r.thermal = thermal;
    r.distributed.assign(distributed.begin(), distributed.begin() + nd);
    r.points.assign(points.begin(), points.begin() + np);
}

int LoadGroup::ruling_member() const {
    return members.empty() ? first_member : std::abs(members.front());
}

const char* LoadGroup::label() const {
    switch (kind) {
        case LoadKind::vertical:
            return "     VERTICAL LOADS";
        case LoadKind::horizontal:
            return "   HORIZONTAL LOADS";
        default:
            return "";
    }
}

float LoadGroup::projected(const Geometry& g) const {
    const Member& m = g.member(ruling_member());
    return projected_length(m.length, m.cos, kind == LoadKind::vertical);
}

LoadGroupRecord LoadGroup::record(bool temperature) const {
    LoadGroupRecord r;
    r.members = members;
    r.vertical_flag = vertical_flag;
    r.horizontal_flag = horizontal_flag;
    // A temperature record takes just the thermal values, even if load slots are filled.
    if (temperature) {
        r.thermal = loads.thermal;
    } else {
        loads.fill(r);
    }
    return r;
}

void set_kind(LoadGroup& g, LoadKind kind) {
    g.kind = kind;
    g.vertical_flag = kind == LoadKind::vertical ? 1 : 0;
    g.horizontal_flag = kind == LoadKind::vertical ? 0 : 1;
}

}  // namespace kaldex::loads
