#pragma once
// Load cases, joint loads and member load groups, and the LOAD.DAT / PUNT.DAT text files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_set.h"
#include "files.h"
#include "numfmt.h"

namespace kaldex {

inline constexpr int kMaxGroupMembers = 15;
inline constexpr int kMaxLoadsPerKind = 10;

struct JointLoad {
    int joint = 0;
    float h = 0;
    float v = 0;  // stored sign: minus the value entered and shown
    float m = 0;
};
struct DistributedLoad {
    float w1 = 0, w2 = 0, a = 0, b = 0;
};
struct PointLoad {
    float position = 0;
    double value = 0;
};
struct ThermalLoad {
    float tu = 0, tg = 0;
};

struct LoadGroupRecord {
    std::vector<int> members;  // signed: a negative entry is mirrored
    int vertical_flag = 1, horizontal_flag = 0;
    ThermalLoad thermal;                       // temperature case
    std::vector<DistributedLoad> distributed;  // other cases, up to 10
    std::vector<PointLoad> points;             // other cases, up to 10
    bool horizontal() const { return horizontal_flag == 1; }
    bool empty_loads() const { return distributed.empty() && points.empty(); }
};

struct LoadFile {
    int iv = 0, ih = 0;
    std::vector<JointLoad> joints;
    std::vector<LoadGroupRecord> records;
};

// Whether a case's loads were entered: false when its load file and point file are both empty
// or missing, true when both hold data. Files that disagree (a load file without its point file,
// a point file beside a missing load file) are a DataError naming both: the loads are damaged,
// and no program may take them as "no loads" or rewrite them from half the data.
bool loads_entered(const ProjectFile& load_file, const ProjectFile& point_file);

// The largest load file and point file a frame of nj joints and nm members can have.
std::uintmax_t load_file_limit(int nj, int nm);
std::uintmax_t point_file_limit(int nm);

// Reads a case's load file record by record; `temperature` tells the record form. Joint and
// member numbers are checked against nj and nm, counts against the limits (DataError).
class LoadFileReader {
  public:
    LoadFileReader(const ProjectFile& f, bool temperature, int nj, int nm);
    bool empty() const { return empty_; }  // length 0 (or missing): case not entered
    int nlj() const { return nlj_; }
    int iv() const { return iv_; }
    int ih() const { return ih_; }
    const std::vector<JointLoad>& joints() const { return joints_; }
    bool at_end();
    LoadGroupRecord next_record();

  private:
    NumberReader* reader();
    bool temperature_, empty_ = false;
    int nj_, nm_, nlj_ = 0, iv_ = 0, ih_ = 0;
    std::vector<JointLoad> joints_;
    std::optional<NumberReader> in_;
};
// The whole file; std::nullopt when it is empty or missing.
std::optional<LoadFile> read_load_file(const ProjectFile& f, bool temperature, int nj, int nm);

// Text of the file parts, in the free numeric format.
std::string load_header_text(int nlj, int iv, int ih, const std::vector<JointLoad>& joints);
std::string load_record_text(const LoadGroupRecord& r, bool temperature);
std::string load_file_text(const LoadFile& lf, bool temperature);
void write_load_file(const ProjectFile& f, const LoadFile& lf, bool temperature);

// PUNT.DAT: the loaded-member list; std::nullopt when empty or missing. It must agree with the
// case's load file (loads_entered).
std::optional<std::vector<int>> read_point_file(const ProjectFile& f, int nm);
std::string point_file_text(const std::vector<int>& members);
void write_point_file(const ProjectFile& f, const std::vector<int>& members);

// Writes a load file in pieces as groups are finished, into a scratch file that takes the
// target's place in one step on commit(). Destroyed without commit, it leaves the target as it
// was. The scratch file is LOAD.BAK of the case when `scratch` is given, else a hidden sibling.
class LoadFileWriter {
  public:
    LoadFileWriter(ProjectFile target, std::optional<ProjectFile> scratch = std::nullopt);
    ~LoadFileWriter();
    void append(const std::string& text);
    void commit();  // flush, close and rename over the target; throws WriteError
    // Flushes and closes the scratch file and hands it to a set of changes that puts it in
    // place together with other files (the point file of the case, say).
    void close_into(FileSet& set);

  private:
    void flush_and_close();
    ProjectFile target_, scratch_;
    std::string pending_;
    int fd_ = -1;
    bool committed_ = false;
};

// Shared rules of the load programs.
enum class DirectionClass { horizontal, vertical, inclined };
// By the member's direction cosine rounded to three decimals: 1 horizontal, 0 vertical.
DirectionClass direction_class(float cos);
// Member length times |c| (vertical loads) or (1 - c^2)^0.5 (horizontal loads), rounded.
float projected_length(float length, float cos, bool vertical_loads);
// May member `m` join a non-temperature group whose first member is `first`?
bool may_join_mechanical(float length, float cos, float first_length, float first_cos);

}  // namespace kaldex
