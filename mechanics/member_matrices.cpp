#include "mechanics/member_matrices.h"

#include <cmath>

namespace kaldex::mechanics {

Matrix6 elastic_stiffness_local(double ea, double ei, double length, bool released_j,
                                bool released_k) {
    // The one release rule works on E, A and I apart; a unit modulus keeps EA and EI as given.
    const MemberCoefficients<double> q =
        member_coefficients<double>(1.0, ea, ei, length, released_j, released_k);
    Matrix6 k = Matrix6::Zero();
    k(0, 0) = k(3, 3) = q.a;
    k(0, 3) = -q.a;
    k(1, 1) = k(4, 4) = q.b;
    k(1, 4) = -q.b;
    k(1, 2) = q.fj * q.d;
    k(1, 5) = q.fk * q.d;
    k(2, 4) = -q.fj * q.d;
    k(4, 5) = -q.fk * q.d;
    k(2, 2) = q.fj * q.ee;
    k(5, 5) = q.fk * q.ee;
    k(2, 5) = q.fj * q.fk * q.ee * 0.5;
    return k.selfadjointView<Eigen::Upper>();
}

Matrix6 elastic_stiffness_local(const ModelMember& m) {
    return elastic_stiffness_local(m.ea(), m.ei(), m.axes.length, m.released_j, m.released_k);
}

Matrix6 unreleased_stiffness_local(const ModelMember& m) {
    return elastic_stiffness_local(m.ea(), m.ei(), m.axes.length, false, false);
}

namespace {

// Eliminates freedom c from k (and f): the rest as if c moved freely to keep its force zero.
void eliminate(Matrix6& k, Vector6* f, int c) {
    const double pivot = k(c, c);
    // A rotation nothing holds (no flexural stiffness) carries nothing to eliminate.
    if (pivot != 0 && std::isfinite(pivot)) {
        const Vector6 col = k.col(c);
        k -= col * col.transpose() / pivot;
        if (f != nullptr) *f -= col * ((*f)(c) / pivot);
    }
    k.row(c).setZero();
    k.col(c).setZero();
    if (f != nullptr) (*f)(c) = 0;
}

}  // namespace

Matrix6 condense_releases(const Matrix6& k_total, bool released_j, bool released_k) {
    Matrix6 k = k_total;
    if (released_j) eliminate(k, nullptr, 2);
    if (released_k) eliminate(k, nullptr, 5);
    return k;
}

Vector6 condense_releases(const Matrix6& k_total, const Vector6& f, bool released_j,
                          bool released_k) {
    Matrix6 k = k_total;
    Vector6 out = f;
    if (released_j) eliminate(k, &out, 2);
    if (released_k) eliminate(k, &out, 5);
    return out;
}

Matrix6 rotation(const Axes<double>& axes) {
    const double c = axes.cos, s = axes.sin;
    Matrix6 t = Matrix6::Zero();
    for (int end = 0; end < 2; ++end) {
        const int o = 3 * end;
        t(o, o) = c;
        t(o, o + 1) = s;
        t(o + 1, o) = -s;
        t(o + 1, o + 1) = c;
        t(o + 2, o + 2) = 1;
    }
    return t;
}

Matrix6 to_global(const Matrix6& local, const Axes<double>& axes) {
    const Matrix6 t = rotation(axes);
    return t.transpose() * local * t;
}

Vector6 to_global(const Vector6& local, const Axes<double>& axes) {
    return rotation(axes).transpose() * local;
}

Vector6 to_local(const Vector6& global, const Axes<double>& axes) {
    return rotation(axes) * global;
}

}  // namespace kaldex::mechanics
