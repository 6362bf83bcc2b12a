/*
 * Checks the loads of one case against the frame and collects the faults in a list, each with its
 * path, instead of stopping at the first. load_faults builds one CaseCheck and runs it: the header
 * and joint loads come first, then group walks the records, taking one or two at a time and
 * passing them to mechanical or thermal and finally to joining. The member numbers of a group must
 * pass members_of before the geometry is asked for those members. The set of loaded members grows
 * from group to group, which is how a member used again in a later group is found.
 */
#include "load_checks.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "files.h"
#include "load_cases.h"
#include "numfmt.h"

namespace kaldex {

namespace {

// The index counts from 0, as in the model's lists: at("loads.DEAD.records", 2) gives
// "loads.DEAD.records[2]", the third record.
std::string at(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

// Strips the blanks around the formatted number so that it fits into the middle of a message.
std::string num(float v) {
    std::string t = free_single(v);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Keeps references to the frame and the load file, so both must outlive it. The loaded members and
// faults are not reset between calls, so an object serves for one run.
class CaseCheck {
  public:
    CaseCheck(const Geometry& g, int case_index, const LoadFile& lf, const std::string& path)
        : g_(g), temperature_(case_index == kTemperatureCase), lf_(lf), path_(path) {}

    std::vector<ModelFault> run() {
        header();
        joint_loads();
        // group returns at least r + 1, which guarantees that the loop ends, and r + 2 when it has
        // used up an inclined pair.
        std::size_t r = 0;
        while (r < lf_.records.size()) r = group(r);
        if (lf_.joints.empty() && lf_.records.empty()) add(path_, "the case has no loads");
        return faults_;
    }

  private:
    void add(std::string p, std::string t) { faults_.push_back({std::move(p), std::move(t)}); }

    void header() {
        if (lf_.iv != 0 && lf_.iv != 1) add(path_ + ".vertical_loads", "must be 0 or 1");
        if (lf_.ih != 0 && lf_.ih != 1) add(path_ + ".horizontal_loads", "must be 0 or 1");
    }

    void joint_loads() {
        if (temperature_ && !lf_.joints.empty()) {
            add(path_ + ".joints", "the temperature case has no joint loads");
            // Joint loads are wrong here as a whole, so one fault on the list replaces a check of
            // each entry.
            return;
        }
        std::set<int> seen;
        for (std::size_t k = 0; k < lf_.joints.size(); ++k) {
            const JointLoad& j = lf_.joints[k];
            std::string p = at(path_ + ".joints", k) + ".joint";
            // The range test comes first, so a number outside the frame never enters the set and
            // is reported as missing, not as a repeat. With joints 5, 5 the fault falls on the
            // second entry.
            if (!numbered(j.joint, g_.nj()))
                add(p, "joint " + std::to_string(j.joint) + " does not exist");
            else if (!seen.insert(j.joint).second)
                add(p, "joint " + std::to_string(j.joint) + " is loaded twice");
            // Tested apart from the joint number, so one entry can give two faults.
            if (!std::isfinite(j.h) || !std::isfinite(j.v) || !std::isfinite(j.m))
                add(at(path_ + ".joints", k), "a load is not a number");
        }
    }

    // Checks the members of record r; false when a member number is unusable.
    bool members_of(std::size_t r) {
        const LoadGroupRecord& rec = lf_.records[r];
        std::string p = at(path_ + ".records", r) + ".members";
        // An empty list has to leave here, because front() below needs a member.
        if (rec.members.empty() || static_cast<int>(rec.members.size()) > kMaxGroupMembers) {
            add(p, std::to_string(rec.members.size()) + " members (a group holds 1 to 15)");
            return false;
        }
        bool usable = true;
        for (std::size_t i = 0; i < rec.members.size(); ++i) {
            // The sign only marks a mirrored member; the number itself is the absolute value.
            int m = std::abs(rec.members[i]);
            if (!numbered(m, g_.nm())) {
                add(at(p, i), "member " + std::to_string(rec.members[i]) + " does not exist");
                usable = false;
            }
        }
        // This fault leaves the group usable: the absolute number still finds the member, so the
        // remaining checks can go on.
        if (rec.members.front() < 0)
            add(at(p, 0), "the first member of a group cannot be mirrored");
        return usable;
    }

    // One group: one record, or the vertical and horizontal records of inclined members.
    // Returns the index of the next group's first record.
    std::size_t group(std::size_t r) {
        const LoadGroupRecord& rec = lf_.records[r];
        std::string p = at(path_ + ".records", r);
        // Without valid member numbers the geometry cannot be consulted, so only this record is
        // skipped. A horizontal record that belonged to it is then examined as a group of its own.
        if (!members_of(r)) return r + 1;
        // The first member sets the direction, length and section that the rest of the group is
        // measured against.
        const Member& first = g_.member(std::abs(rec.members.front()));
        std::size_t next = r + 1;
        if (!temperature_) {
            // Exactly one flag must be 1. Otherwise the record has no single direction to project
            // the loads on, and the group's other checks are left out.
            if (!((rec.vertical_flag == 1 && rec.horizontal_flag == 0) ||
                  (rec.vertical_flag == 0 && rec.horizontal_flag == 1))) {
                add(p, "the direction flags must be 1, 0 (vertical) or 0, 1 (horizontal)");
                return next;
            }
            DirectionClass c = direction_class(first.cos);
            if (c == DirectionClass::horizontal && rec.horizontal())
                add(p, "horizontal members carry vertical loads only");
            if (c == DirectionClass::vertical && !rec.horizontal())
                add(p, "vertical members carry horizontal loads only");
            mechanical(rec, p, first);
            // The pair must list the same members in the same order and with the same signs. If
            // records 3 and 4 form a pair, group(3) checks both and returns 5; if they do not
            // match, record 4 is taken up next as a separate group.
            if (c == DirectionClass::inclined) {
                if (rec.horizontal()) {
                    add(p, "the loads of inclined members start with their vertical record");
                } else if (next >= lf_.records.size() || !lf_.records[next].horizontal() ||
                           lf_.records[next].members != rec.members) {
                    add(p, "inclined members need a horizontal record with the same members next");
                } else {
                    mechanical(lf_.records[next], at(path_ + ".records", next), first);
                    ++next;
                }
            }
        } else {
            thermal(rec, p, first);
        }
        // Called once per group, after a pair has been consumed, so the second record of a pair
        // does not count as loading its members twice.
        joining(rec, p, first);
        return next;
    }

    void joining(const LoadGroupRecord& rec, const std::string& p, const Member& first) {
        for (std::size_t i = 0; i < rec.members.size(); ++i) {
            int number = std::abs(rec.members[i]);
            std::string mp = at(p + ".members", i);
            // Mirrored and plain entries share one number here, so 7 and -7 in the same case are a
            // repeat.
            if (!loaded_.insert(number).second)
                add(mp, "member " + std::to_string(number) + " is loaded twice in the case");
            // The first member is the reference and has nothing to be compared with.
            if (i == 0) continue;
            const Member& m = g_.member(number);
            if (temperature_) {
                if (!may_join_thermal(rec.thermal.tg, m.section, first.section))
                    add(mp, "a thermal gradient group needs one section type");
            } else if (!may_join_mechanical(m.length, m.cos, first.length, first.cos)) {
                add(mp, "member " + std::to_string(number) +
                            " differs in length or slope from the group's first member");
            }
        }
    }

    void thermal(const LoadGroupRecord& rec, const std::string& p, const Member&) {
        // A NaN compares unequal to 0 and would count as a given load, so the finite test has to
        // come first.
        if (!std::isfinite(rec.thermal.tu) || !std::isfinite(rec.thermal.tg))
            add(p, "a temperature value is not a number");
        else if (!thermal_load_given(rec.thermal.tu, rec.thermal.tg))
            add(p, "the uniform change and the gradient are both 0");
    }

    void mechanical(const LoadGroupRecord& rec, const std::string& p, const Member& first) {
        bool vertical = !rec.horizontal();
        // A record without loads is accepted even in a direction the header does not declare, so
        // an inclined pair may keep an empty half.
        if (!rec.empty_loads() && (vertical ? lf_.iv : lf_.ih) != 1)
            add(p, std::string("the case declares no ") + (vertical ? "vertical" : "horizontal") +
                       " member loads");
        float lp = projected_length(first.length, first.cos, vertical);
        // Leaving here gives one fault for the record. Going on would report each distributed
        // load, yet accept a point load at position 0.
        if (!loads_fit(rec.distributed.size() + rec.points.size(), lp)) {
            add(p, "the loaded length is 0, so the record takes no loads");
            return;
        }
        // Too many loads is a fault of the list; the entries are still checked one by one.
        if (rec.distributed.size() > static_cast<std::size_t>(kMaxLoadsPerKind))
            add(p + ".distributed", "more than 10 distributed loads");
        if (rec.points.size() > static_cast<std::size_t>(kMaxLoadsPerKind))
            add(p + ".points", "more than 10 point loads");
        for (std::size_t k = 0; k < rec.distributed.size(); ++k) {
            const DistributedLoad& d = rec.distributed[k];
            std::string dp = at(p + ".distributed", k);
            // The chain reports the first failing rule of each load. With lp = 4, a load from 1 to
            // 4 passes, a start at 4 is refused because it must lie below lp, and an end at 1 is
            // refused because it must lie beyond the start.
            if (!std::isfinite(d.w1) || !std::isfinite(d.w2) || !std::isfinite(d.a) ||
                !std::isfinite(d.b))
                add(dp, "a value is not a number");
            else if (!intensities_given(d.w1, d.w2))
                add(dp, "both intensities are 0");
            else if (!start_within(d.a, lp))
                add(dp + ".a", "start " + num(d.a) + " outside 0 to the loaded length " + num(lp));
            else if (!end_after_start(d.a, d.b) || !end_within(d.b, lp))
                add(dp + ".b", "end " + num(d.b) + " not after the start and within " + num(lp));
        }
        for (std::size_t k = 0; k < rec.points.size(); ++k) {
            const PointLoad& pt = rec.points[k];
            std::string pp = at(p + ".points", k);
            // Both ends are allowed for a point load: with lp = 4, positions 0 and 4 pass and 4.5
            // does not.
            if (!std::isfinite(pt.position) || !std::isfinite(pt.value))
                add(pp, "a value is not a number");
            else if (pt.value == 0)
                add(pp + ".value", "the load is 0");
            else if (!position_within(pt.position, lp))
                add(pp + ".position",
                    "position " + num(pt.position) + " outside 0 to the loaded length " + num(lp));
        }
    }

    const Geometry& g_;
    bool temperature_;
    const LoadFile& lf_;
    std::string path_;
    // Absolute numbers of the members met in the groups so far.
    std::set<int> loaded_;
    std::vector<ModelFault> faults_;
};

}  // namespace

std::vector<ModelFault> load_faults(const Geometry& g, int case_index, const LoadFile& lf,
                                    const std::string& path) {
    return CaseCheck(g, case_index, lf, path).run();
}

// The set gives the test for repeats and the vector keeps the order. Records {3, -5}, {3, -5} and
// {2} give 3, 5, 2, so the second record of an inclined pair adds nothing.
std::vector<int> loaded_members(const LoadFile& lf) {
    std::vector<int> out;
    std::set<int> seen;
    for (const LoadGroupRecord& r : lf.records) {
        for (int m : r.members) {
            if (seen.insert(std::abs(m)).second) out.push_back(std::abs(m));
        }
    }
    return out;
}

}  // namespace kaldex
