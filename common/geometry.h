#pragma once
// The frame: joints, restraints, section types, members, pinned members, material, and the
// GEOMETRY.DAT text file with its derived values.
#include <cmath>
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

// A member's length and the cosines of its axis (x from end J to end K) with the global axes.
// The analysis chain works them out in float and the analyses beside it in double; both come
// from here, so the float results keep the exact arithmetic the chain always had (its
// operations in its order, nothing a compiler could fuse).
template <class T>
struct Axes {
    T length = 1, cos = 1, sin = 0;
};
// `P` is any point with x and y: a Joint of the geometry, or a joint of a model built from it.
template <class T, class P>
Axes<T> member_axes(const P& j, const P& k) {
    const T dx = static_cast<T>(k.x) - static_cast<T>(j.x);
    const T dy = static_cast<T>(k.y) - static_cast<T>(j.y);
    // Each product is a statement of its own: a compiler that contracts within an expression
    // (clang's default) cannot fuse them into a multiply-add, so the chain's code, compiled with
    // -ffp-contract=off, and every other user get the same value from the one instantiation.
    const T xx = dx * dx;
    const T yy = dy * dy;
    T l = std::sqrt(xx + yy);
    // Joints in one place make no member (the entry screens refuse it); the length 1 keeps a
    // stray one from dividing by zero.
    if (l == 0) l = 1;
    return {l, dx / l, dy / l};
}
template <class T>
Axes<T> member_axes(const Geometry& g, int m) {
    const Member& mem = g.member(m);
    return member_axes<T>(g.joint(mem.jj), g.joint(mem.jk));
}

// The coefficients every stiffness term of a member is made of, where the release rule lives:
// the axial EA/L, the rotational stiffness ee (4EI/L, or 3EI/L with one end released), the
// rotation-to-shear d = 6EI/L^2 (3EI/L^2) and the translation-to-shear b = 12EI/L^3 (3EI/L^3).
// `fj` and `fk` are 0 for a released end (its rotation carries nothing) and 1 otherwise. A member
// released at both ends has no flexural stiffness: I is taken as 0 and both factors stay 1.
// The chain uses it in float, the double-precision analyses in double; the operations stand in
// the order the chain's results were always computed in.
template <class T>
struct MemberCoefficients {
    T a = 0, ee = 0, d = 0, b = 0;
    T fj = 1, fk = 1;
};
// `e` per square length unit (already multiplied by the units factor), `area` and `inertia` as
// derived for the member.
template <class T>
MemberCoefficients<T> member_coefficients(T e, T area, T inertia, T length, bool released_j,
                                          bool released_k) {
    const T l = length;
    // A member pinned at both ends carries axial force only.
    const T i = released_j && released_k ? T(0) : inertia;
    MemberCoefficients<T> r;
    r.a = e * area / l;
    if (released_j != released_k) {
        r.ee = 3 * e * i / l;
        r.d = r.ee / l;
        r.b = r.d / l;
        if (released_j) r.fj = 0;
        if (released_k) r.fk = 0;
    } else {
        r.ee = 4 * e * i / l;
        r.d = T(1.5) * r.ee / l;
        r.b = 2 * r.d / l;
    }
    return r;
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
