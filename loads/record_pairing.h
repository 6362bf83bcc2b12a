#pragma once
// How KALDEXLM reads a load file back group by group: the second record of a group of inclined
// members is recognised by a member entry it shares with the record before it and takes over
// that record's (possibly changed) member list; records of groups emptied earlier are dropped.
#include <optional>
#include <string>
#include <vector>

#include "common/geometry.h"
#include "common/loads.h"

namespace kaldex::loads {

// Do the two lists hold a common entry (same signed value)?
bool shares_entry(const std::vector<int>& a, const std::vector<int>& b);
// A record none of whose members is in the loaded-member list any more.
bool is_leftover(const std::vector<int>& members, const std::vector<int>& loaded);
// A group of a non-temperature case whose first member is inclined has a vertical-load and a
// horizontal-load record; every other group has one record.
bool takes_two_records(const std::vector<int>& members, const Geometry& g);

struct StreamRecord {
    LoadGroupRecord record;    // a second record carries the member list of its first
    std::vector<int> as_read;  // the members as the file holds them
    bool second = false;
};

class RecordStream {
  public:
    RecordStream(LoadFileReader& in, bool temperature) : in_(in), temperature_(temperature) {}
    // The next record to handle, std::nullopt at the end of the file. Unless leftovers are
    // kept, records of emptied groups are skipped.
    std::optional<StreamRecord> next(const std::vector<int>& loaded, bool keep_leftovers);
    // The second record of the group just handled, when the file holds one next.
    std::optional<StreamRecord> next_second();
    // The record was handled and written with these members (none: nothing was written).
    void handled(const StreamRecord& r, const std::vector<int>& written);

  private:
    std::optional<LoadGroupRecord> read();
    bool pairs(const std::vector<int>& members) const;
    StreamRecord second_record(LoadGroupRecord r) const;

    LoadFileReader& in_;
    bool temperature_;
    std::optional<LoadGroupRecord> pending_;
    // The previous record as read and as written: a first record whose members were all
    // replaced still takes its second record along.
    std::vector<int> previous_read_, previous_written_;
};

// Reads the whole case once before anything is changed, so that a damaged load or point file
// is reported before the user edits it. Throws DataError naming the file and the fault.
void check_case_files(const ProjectFile& load_file, const ProjectFile& point_file, bool temperature,
                      const Geometry& g);

}  // namespace kaldex::loads
