/*
 * Replays the records of a load file and ties the second record of a group to its first. The
 * caller takes a record from next or next_second and reports it through handled before asking
 * again, because pairing compares a new record with the one reported last.
 */
#include "loads/record_pairing.h"

#include <algorithm>
#include <cstdlib>

namespace kaldex::loads {

bool shares_entry(const std::vector<int>& a, const std::vector<int>& b) {
    return std::any_of(a.begin(), a.end(),
                       [&](int m) { return std::find(b.begin(), b.end(), m) != b.end(); });
}

bool is_leftover(const std::vector<int>& members, const std::vector<int>& loaded) {
    return std::none_of(members.begin(), members.end(), [&](int m) {
        return std::find(loaded.begin(), loaded.end(), std::abs(m)) != loaded.end();
    });
}

bool takes_two_records(const std::vector<int>& members, const Geometry& g) {
    return !members.empty() &&
           direction_class(g.member(std::abs(members.front())).cos) == DirectionClass::inclined;
}

std::optional<LoadGroupRecord> RecordStream::read() {
    if (pending_) {
        std::optional<LoadGroupRecord> r = std::move(pending_);
        // A moved-from optional still holds a value, so without the reset a record would be
        // delivered again.
        pending_.reset();
        return r;
    }
    if (in_.at_end()) return std::nullopt;
    return in_.next_record();
}

bool RecordStream::pairs(const std::vector<int>& members) const {
    return !temperature_ &&
           (shares_entry(members, previous_read_) || shares_entry(members, previous_written_));
}

StreamRecord RecordStream::second_record(LoadGroupRecord r) const {
    StreamRecord s{std::move(r), {}, true};
    // The file's list is saved before it is overwritten; an empty written list is passed on as
    // well.
    s.as_read = s.record.members;
    s.record.members = previous_written_;
    return s;
}

std::optional<StreamRecord> RecordStream::next(const std::vector<int>& loaded,
                                               bool keep_leftovers) {
    while (std::optional<LoadGroupRecord> r = read()) {
        // Pairing is tested before the leftover rule: if {3, 4} was changed to {8, 9}, its second
        // record still lists 3 and 4, which are no longer loaded, and would be dropped.
        if (pairs(r->members)) return second_record(std::move(*r));
        if (!keep_leftovers && is_leftover(r->members, loaded)) continue;
        StreamRecord s{std::move(*r), {}, false};
        s.as_read = s.record.members;
        return s;
    }
    return std::nullopt;
}

std::optional<StreamRecord> RecordStream::next_second() {
    std::optional<LoadGroupRecord> r = read();
    if (!r) return std::nullopt;
    if (!pairs(r->members)) {
        // The record belongs to another group and is kept for the following read.
        pending_ = std::move(r);
        return std::nullopt;
    }
    return second_record(std::move(*r));
}

void RecordStream::handled(const StreamRecord& r, const std::vector<int>& written) {
    previous_read_ = r.as_read;
    previous_written_ = written;
}

// The records read are discarded; what counts is whether a reader throws.
void check_case_files(const ProjectFile& load_file, const ProjectFile& point_file, bool temperature,
                      const Geometry& g) {
    LoadFileReader in(load_file, temperature, g.nj(), g.nm());
    while (!in.at_end()) in.next_record();
    read_point_file(point_file, g.nm());
}

}  // namespace kaldex::loads
