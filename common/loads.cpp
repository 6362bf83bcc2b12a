/*
 * Converts the loads of a case to and from its two text files: the load file with header, joint
 * loads and group records, and the point file with the numbers of the loaded members. The files
 * carry no field names, so the reader and the text functions must keep the same order of numbers
 * and change together. Reading checks counts and numbers against the frame as they arrive. Writing
 * either replaces a file with a complete text or goes through LoadFileWriter, which fills a
 * scratch file and puts it in place at the end. The rounding rules that decide a member's
 * direction and group close the code.
 */
#include "loads.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "errors.h"
#include "file_limits.h"

namespace kaldex {

namespace {

constexpr std::string_view kLoadSuffix = "LOAD.DAT", kPointSuffix = "PUNT.DAT";

// The other file of a case's pair (B:DEADLOAD.DAT <-> B:DEADPUNT.DAT); none for a file that is
// not one of a pair (a scratch copy, a file of a test).
std::optional<ProjectFile> partner(const ProjectFile& f, std::string_view from,
                                   std::string_view to) {
    const std::string name = f.path.filename().string();
    // Both the real name and the displayed one must carry the suffix, since each is shortened by
    // its length below. From DEADPUNT.DAT the stem DEAD remains.
    if (!name.ends_with(from) || !f.display.ends_with(from)) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - from.size());
    return ProjectFile{f.path.parent_path() / (stem + std::string(to)),
                       f.display.substr(0, f.display.size() - from.size()) + std::string(to)};
}

// The most numbers a load file holds: the header, every joint loaded, and two records (an
// inclined group's pair) for every member, each with a full group and every load it may carry.
constexpr std::uintmax_t kMostNumbersPerRecord =
    3 + kMaxGroupMembers + 2 + 4 * kMaxLoadsPerKind + 2 * kMaxLoadsPerKind;

}  // namespace

bool loads_entered(const ProjectFile& load_file, const ProjectFile& point_file) {
    const bool loads = holds_data(load_file);
    const bool points = holds_data(point_file);
    // Agreement is the answer in both directions: two files with data mean entered, two without
    // mean not entered.
    if (loads == points) return loads;
    throw DataError(load_file.display + " and " + point_file.display + " disagree: " +
                    (loads ? "the point file is empty or missing beside the loads"
                           : "the load file is empty or missing but the point file lists loads") +
                    "; the case's loads are damaged");
}

std::uintmax_t load_file_limit(int nj, int nm) {
    // Negative counts become 0 before the conversion; as an unsigned number, -1 would turn into an
    // enormous limit.
    const auto joints = static_cast<std::uintmax_t>(std::max(nj, 0));
    const auto members = static_cast<std::uintmax_t>(std::max(nm, 0));
    // A full record holds 3 + 15 + 2 + 40 + 20 = 80 numbers. With 10 joints and 20 members the
    // limit is set for 3 + 40 + 2 * 20 * 80 = 3243 numbers.
    return text_file_limit(3 + 4 * joints + 2 * members * kMostNumbersPerRecord);
}

std::uintmax_t point_file_limit(int nm) {
    // One number for the count and at most one for each member.
    return text_file_limit(1 + static_cast<std::uintmax_t>(std::max(nm, 0)));
}

LoadFileReader::LoadFileReader(const ProjectFile& f, bool temperature, int nj, int nm)
    : temperature_(temperature), nj_(nj), nm_(nm) {
    // With no data the counts stay 0 and in_ stays unset, so next_record must not be called on an
    // empty reader.
    if (!holds_data(f)) {
        empty_ = true;
        return;
    }
    in_.emplace(read_file_within(f, load_file_limit(nj, nm)), f.display);
    NumberReader& in = *in_;
    // The header and joint loads are consumed here, which leaves the reader at the first group
    // record.
    nlj_ = in.next_int(0, nj, "number of loaded joints");
    iv_ = in.next_int(0, 1, "vertical-load answer");
    ih_ = in.next_int(0, 1, "horizontal-load answer");
    std::set<int> seen;
    for (int k = 0; k < nlj_; ++k) {
        JointLoad j;
        j.joint = in.next_int(1, nj, "loaded joint number");
        if (!seen.insert(j.joint).second) {
            in.fail("joint " + std::to_string(j.joint) + " is loaded twice");
        }
        j.h = in.next_single();
        j.v = in.next_single();
        j.m = in.next_single();
        joints_.push_back(j);
    }
}

bool LoadFileReader::at_end() {
    // empty_ is tested first because in_ holds no reader in that case.
    return empty_ || in_->at_end();
}

// Takes one record from the current position. Call it only while at_end() is false; the numbers
// have to be read in exactly the order in which load_record_text writes them.
LoadGroupRecord LoadFileReader::next_record() {
    NumberReader& in = *in_;
    LoadGroupRecord r;
    // The file stores the group size less one: 0 stands for one member and 14 for the full 15. The
    // member loop therefore runs up to and including n.
    int n = in.next_int(0, kMaxGroupMembers - 1, "group size");
    r.vertical_flag = in.next_int(0, 1, "vertical flag");
    r.horizontal_flag = in.next_int(0, 1, "horizontal flag");
    for (int k = 0; k <= n; ++k) {
        int m = in.next_int(-nm_, nm_, "member number");
        // The range from -nm to nm admits mirrored members but also lets 0 through, so 0 is
        // refused separately.
        if (m == 0) in.fail("member number 0 in a load group");
        r.members.push_back(m);
    }
    // A temperature record ends after these two values and has no load counts. A wrong temperature
    // setting would shift the reading of everything that follows.
    if (temperature_) {
        r.thermal.tu = in.next_single();
        r.thermal.tg = in.next_single();
        return r;
    }
    // Both counts stand before the first load, so they are read together ahead of the two lists.
    int nd = in.next_int(0, kMaxLoadsPerKind, "number of distributed loads");
    int np = in.next_int(0, kMaxLoadsPerKind, "number of point loads");
    for (int k = 0; k < nd; ++k) {
        DistributedLoad d;
        d.w1 = in.next_single();
        d.w2 = in.next_single();
        d.a = in.next_single();
        d.b = in.next_single();
        r.distributed.push_back(d);
    }
    for (int k = 0; k < np; ++k) {
        PointLoad p;
        p.position = in.next_single();
        // The point load's value is kept in double precision, unlike the other values of a record.
        p.value = in.next_double();
        r.points.push_back(p);
    }
    return r;
}

std::optional<LoadFile> read_load_file(const ProjectFile& f, bool temperature, int nj, int nm) {
    LoadFileReader in(f, temperature, nj, nm);
    if (in.empty()) return std::nullopt;
    LoadFile lf;
    lf.iv = in.iv();
    lf.ih = in.ih();
    lf.joints = in.joints();
    while (!in.at_end()) lf.records.push_back(in.next_record());
    return lf;
}

// nlj is passed separately but must equal the number of joints given, since the reader takes
// exactly that many joint entries after the header.
std::string load_header_text(int nlj, int iv, int ih, const std::vector<JointLoad>& joints) {
    std::string t = free_int(nlj) + free_int(iv) + free_int(ih);
    for (const JointLoad& j : joints) {
        t += free_int(j.joint) + stored_single(j.h) + stored_single(j.v) + stored_single(j.m);
    }
    return t;
}

// Writes the member count less one, so a group of three starts with 2. The group must have a
// member: an empty one would write -1, below the reader's minimum of 0.
std::string load_record_text(const LoadGroupRecord& r, bool temperature) {
    std::string t = free_int(static_cast<long>(r.members.size()) - 1) + free_int(r.vertical_flag) +
                    free_int(r.horizontal_flag);
    for (int m : r.members) t += free_int(m);
    if (temperature) return t + stored_single(r.thermal.tu) + stored_single(r.thermal.tg);
    t += free_int(static_cast<long>(r.distributed.size())) +
         free_int(static_cast<long>(r.points.size()));
    for (const DistributedLoad& d : r.distributed) {
        t += stored_single(d.w1) + stored_single(d.w2) + stored_single(d.a) + stored_single(d.b);
    }
    for (const PointLoad& p : r.points) t += stored_single(p.position) + stored_double(p.value);
    return t;
}

std::string load_file_text(const LoadFile& lf, bool temperature) {
    std::string t = load_header_text(static_cast<int>(lf.joints.size()), lf.iv, lf.ih, lf.joints);
    // Records without members have no valid form in the file and are left out.
    for (const LoadGroupRecord& r : lf.records) {
        if (!r.members.empty()) t += load_record_text(r, temperature);
    }
    return t;
}

void write_load_file(const ProjectFile& f, const LoadFile& lf, bool temperature) {
    replace_file(f, load_file_text(lf, temperature));
}

std::optional<std::vector<int>> read_point_file(const ProjectFile& f, int nm) {
    // For a point file of a pair, loads_entered decides and throws if the two files disagree. For
    // any other file name only the file's own content counts.
    const std::optional<ProjectFile> loads = partner(f, kPointSuffix, kLoadSuffix);
    if (loads ? !loads_entered(*loads, f) : !holds_data(f)) return std::nullopt;
    NumberReader in(read_file_within(f, point_file_limit(nm)), f.display);
    int n = in.next_int(0, nm, "number of loaded members");
    std::vector<int> members;
    // The list holds plain numbers from 1 to nm, with no mirror signs.
    for (int k = 0; k < n; ++k) members.push_back(in.next_int(1, nm, "loaded member number"));
    return members;
}

// For members 3, 5, 2 the text is the count 3, a line break and then the three numbers.
std::string point_file_text(const std::vector<int>& members) {
    std::string t = free_int(static_cast<long>(members.size())) + "\n";
    for (int m : members) t += free_int(m);
    return t;
}

void write_point_file(const ProjectFile& f, const std::vector<int>& members) {
    replace_file(f, point_file_text(members));
}

LoadFileWriter::LoadFileWriter(ProjectFile target, std::optional<ProjectFile> scratch)
    : target_(std::move(target)) {
    if (scratch) {
        scratch_ = *scratch;
    } else {
        // The hidden file keeps the target's display name, so a write error names the file the
        // user knows.
        scratch_ = {scratch_beside(target_.path, "tmp"), target_.display};
    }
    std::error_code ec;
    // A failure here is not reported by itself; if the directory is unusable, the open that
    // follows fails and throws.
    std::filesystem::create_directories(scratch_.path.parent_path(), ec);
    fd_ = ::open(scratch_.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0) throw WriteError(scratch_.display + ": cannot write: " + std::strerror(errno));
}

LoadFileWriter::~LoadFileWriter() {
    // Text still waiting in pending_ is dropped here, because only append and flush_and_close
    // write it out.
    if (fd_ >= 0) ::close(fd_);
    // An unfinished hidden scratch file is removed; LOAD.BAK stays as the partial copy it is.
    if (!committed_ && scratch_.path.filename().string().front() == '.')
        ::unlink(scratch_.path.c_str());
}

void LoadFileWriter::append(const std::string& text) {
    pending_ += text;
    // Small pieces are gathered until 65536 bytes are waiting, which saves a system call for each
    // group.
    if (pending_.size() < 65536) return;
    write_fully(fd_, pending_, scratch_.display);
    pending_.clear();
}

void LoadFileWriter::flush_and_close() {
    write_fully(fd_, pending_, scratch_.display);
    pending_.clear();
    // The data is synced before the caller renames the file, so the target's name does not come to
    // stand for contents that never reached the disk.
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        fd_ = -1;
        throw WriteError(scratch_.display + ": cannot write: " + std::strerror(errno));
    }
    // Marks the descriptor as closed, so the destructor does not close a number the system may
    // have given to another file.
    fd_ = -1;
}

// Ends the writer's use. committed_ is set only after the rename, so if that throws, the
// destructor still removes a hidden scratch file.
void LoadFileWriter::commit() {
    flush_and_close();
    rename_over(scratch_, target_);
    committed_ = true;
}

void LoadFileWriter::close_into(FileSet& set) {
    flush_and_close();
    bool hidden = scratch_.path.filename().string().front() == '.';
    set.adopt(scratch_, target_, hidden);
    committed_ = true;  // the set owns the scratch file now
}

// The sign is kept: 0.9996 rounds to 1 and is horizontal, 0.9994 rounds to 0.999 and is inclined,
// and so is a cosine of -1.
DirectionClass direction_class(float cos) {
    float c = round3(cos);
    if (c == 1.0f) return DirectionClass::horizontal;
    if (c == 0.0f) return DirectionClass::vertical;
    return DirectionClass::inclined;
}

// For length 2 and cosine 0.6 the result is 1.2 for vertical loads and 1.6 for horizontal ones.
float projected_length(float length, float cos, bool vertical_loads) {
    float f = vertical_loads ? std::fabs(cos) : std::sqrt(1.0f - cos * cos);
    return round3(length * f);
}

// Compares values rounded to three decimals, so lengths 4.0001 and 4.0004 count as equal. The
// cosine's sign is ignored, which lets members with 0.6 and -0.6 share a group.
bool may_join_mechanical(float length, float cos, float first_length, float first_cos) {
    return round3(length) == round3(first_length) &&
           round3(std::fabs(cos)) == round3(std::fabs(first_cos));
}

}  // namespace kaldex
