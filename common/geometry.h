#pragma once
// The frame: joints, restraints, section types, members, pinned members, material, and the
// GEOMETRY.DAT text file with its derived values.
#include <cstdint>
#include <string>
#include <vector>

#include "config.h"
#include "files.h"

namespace kaldex {

inline constexpr int kMaxJoints = 400;
inline constexpr int kMaxMembers = 800;
inline constexpr int kMaxSectionTypes = 400;  // of each kind, rectangular and other

struct Restraint {
    int joint = 0;
    int code[3] = {0, 0, 0};  // X, Y, rotation: 1 fixed, 0 free
};
struct Joint {
    float x = 0, y = 0;
};
struct RectangularSection {
    float b = 0, h = 0;  // cm or in
};
struct OtherSection {
    float inertia = 0, area = 0;  // length^4, length^2
};
struct Member {
    int jj = 0, jk = 0;
    float length = 1, cos = 0, sin = 0;  // derived
    int release_j = 0, release_k = 0;    // derived from the pinned-member records
    float area = 0, inertia = 0;         // derived from the section type
    int section = 1;
};
struct PinnedMember {
    int member = 0;
    int release_j = 0, release_k = 0;
};

struct Geometry {
    std::string name, date;
    int nrd = 0, nb = 0;  // derived: restrained degrees of freedom, half-bandwidth
    float e = 0, alpha = 0;
    std::vector<Restraint> restraints;            // in entry order
    std::vector<Member> members;                  // member m at index m-1
    std::vector<Joint> joints;                    // joint j at index j-1
    std::vector<RectangularSection> rectangular;  // types 1..NRS
    std::vector<OtherSection> other;              // types NRS+1..NRS+NOS
    std::vector<PinnedMember> pinned;             // in entry order

    int nm() const { return static_cast<int>(members.size()); }
    int nj() const { return static_cast<int>(joints.size()); }
    int nr() const { return static_cast<int>(restraints.size()); }
    int nrs() const { return static_cast<int>(rectangular.size()); }
    int nos() const { return static_cast<int>(other.size()); }
    int np() const { return static_cast<int>(pinned.size()); }
    int nf() const { return 3 * nj() - nrd; }  // free degrees of freedom
    const Member& member(int m) const { return members.at(m - 1); }
    Member& member(int m) { return members.at(m - 1); }
    const Joint& joint(int j) const { return joints.at(j - 1); }
    Joint& joint(int j) { return joints.at(j - 1); }
    // Restraint codes of joint j (all 0 for a free joint).
    Restraint restraint_of(int j) const;
    bool is_restrained(int j) const;
};

// The two end joints of a member and whether each end is released (pinned).
struct MemberEnds {
    Joint j, k;
    bool released_j = false, released_k = false;
};
inline MemberEnds member_ends(const Geometry& g, int m) {
    const Member& mem = g.member(m);
    return {g.joint(mem.jj), g.joint(mem.jk), mem.release_j != 0, mem.release_k != 0};
}

// How far a reader reads: some programs need only the first part of the file.
enum class GeometryExtent { header, restraints, members, joints, sections, all };

// The largest GEOMETRY.DAT at the limits: its two text lines and every number the format holds
// with 400 joints, 800 members and 400 section types of each kind. A larger file is refused
// before it is read.
std::uintmax_t geometry_file_limit();

// Reads GEOMETRY.DAT. Counts are checked against the limits, joint, member and section numbers
// against the counts read; any fault is a DataError naming the file.
Geometry read_geometry(const ProjectFile& f, GeometryExtent extent = GeometryExtent::all);
// Recomputes the derived values (lengths, cosines, A, I, releases, NRD, NB) from the data. A
// member whose length, area or moment of inertia is too large to store is a DataError naming the
// geometry file and the member.
void derive(Geometry& g, const Config& cfg);
// The file text (derived values as they stand in g).
std::string geometry_text(const Geometry& g);
// derive() is not called: the caller derives first. Safe replace.
void write_geometry(const ProjectFile& f, const Geometry& g);

// Equation numbers of the 3*NJ degrees of freedom (free 1..NF ascending, restrained NF+1..).
std::vector<int> equation_numbers(const Geometry& g);

}  // namespace kaldex
