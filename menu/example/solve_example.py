#!/usr/bin/env python3
"""Independent double-precision solution of the example frame in B/ (direct stiffness method,
plain Python), printing the displacements of the top joints 2, 4 and 6 for the DEAD, LIVE and
WIND cases. The figures are those checked by menu/tests/example_chain_test.cpp."""
import math

E = 217000 * 10000.0  # kg/cm2 to kg/m2
JOINTS = [(0, 0), (0, 3.5), (6, 0), (6, 3.5), (11, 0), (11, 3.5)]
COLUMN = (0.30 * 0.40, 0.30 * 0.40**3 / 12)
BEAM = (0.25 * 0.50, 0.25 * 0.50**3 / 12)
MEMBERS = [(1, 2, COLUMN), (3, 4, COLUMN), (5, 6, COLUMN), (2, 4, BEAM), (4, 6, BEAM)]
FIXED = {1, 3, 5}
N = 3 * len(JOINTS)


def member_stiffness(jj, jk, section):
    (x1, y1), (x2, y2) = JOINTS[jj - 1], JOINTS[jk - 1]
    area, inertia = section
    length = math.hypot(x2 - x1, y2 - y1)
    c, s = (x2 - x1) / length, (y2 - y1) / length
    a, b = E * area / length, E * inertia
    l2, l3 = length**2, length**3
    local = [[a, 0, 0, -a, 0, 0],
             [0, 12 * b / l3, 6 * b / l2, 0, -12 * b / l3, 6 * b / l2],
             [0, 6 * b / l2, 4 * b / length, 0, -6 * b / l2, 2 * b / length],
             [-a, 0, 0, a, 0, 0],
             [0, -12 * b / l3, -6 * b / l2, 0, 12 * b / l3, -6 * b / l2],
             [0, 6 * b / l2, 2 * b / length, 0, -6 * b / l2, 4 * b / length]]
    t = [[0.0] * 6 for _ in range(6)]
    for o in (0, 3):
        t[o][o], t[o][o + 1], t[o + 1][o], t[o + 1][o + 1], t[o + 2][o + 2] = c, s, -s, c, 1
    kt = [[sum(local[i][p] * t[p][q] for p in range(6)) for q in range(6)] for i in range(6)]
    return [[sum(t[p][i] * kt[p][q] for p in range(6)) for q in range(6)] for i in range(6)]


def solve(loads):
    k = [[0.0] * N for _ in range(N)]
    for jj, jk, section in MEMBERS:
        km = member_stiffness(jj, jk, section)
        dofs = [3 * (jj - 1) + i for i in range(3)] + [3 * (jk - 1) + i for i in range(3)]
        for a in range(6):
            for b in range(6):
                k[dofs[a]][dofs[b]] += km[a][b]
    free = [d for d in range(N) if d // 3 + 1 not in FIXED]
    m = [[k[i][j] for j in free] + [loads[i]] for i in free]
    nf = len(free)
    for i in range(nf):
        p = max(range(i, nf), key=lambda r: abs(m[r][i]))
        m[i], m[p] = m[p], m[i]
        for r in range(nf):
            if r != i:
                f = m[r][i] / m[i][i]
                for c in range(i, nf + 1):
                    m[r][c] -= f * m[i][c]
    u = [0.0] * N
    for i, d in enumerate(free):
        u[d] = m[i][nf] / m[i][i]
    return u


def beam_uniform(f, jj, jk, w, length):  # w downwards on a beam from left to right
    f[3 * jj - 2] -= w * length / 2
    f[3 * jj - 1] -= w * length**2 / 12
    f[3 * jk - 2] -= w * length / 2
    f[3 * jk - 1] += w * length**2 / 12


def beam_point(f, jj, jk, p, a, length):  # p downwards at a from the left end
    b = length - a
    f[3 * jj - 2] -= p * b * b * (length + 2 * a) / length**3
    f[3 * jj - 1] -= p * a * b * b / length**2
    f[3 * jk - 2] -= p * a * a * (length + 2 * b) / length**3
    f[3 * jk - 1] += p * a * a * b / length**2


def column_uniform(f, jj, jk, q, length):  # q in +X on a column from bottom to top
    f[3 * jj - 3] += q * length / 2
    f[3 * jj - 1] -= q * length**2 / 12
    f[3 * jk - 3] += q * length / 2
    f[3 * jk - 1] += q * length**2 / 12


def dead():
    f = [0.0] * N
    for joint, v in ((2, 1500), (4, 3000), (6, 1500)):
        f[3 * joint - 2] -= v
    beam_uniform(f, 2, 4, 2400, 6)
    beam_uniform(f, 4, 6, 2400, 5)
    return f


def live():
    f = [0.0] * N
    beam_uniform(f, 2, 4, 1200, 6)
    beam_point(f, 4, 6, 4000, 2.5, 5)
    return f


def wind():
    f = [0.0] * N
    f[3] += 1500
    column_uniform(f, 1, 2, 300, 3.5)
    column_uniform(f, 5, 6, 200, 3.5)
    return f


for name, loads in (("DEAD", dead), ("LIVE", live), ("WIND", wind)):
    u = solve(loads())
    print(name, ", ".join("%.6e" % u[3 * (j - 1) + i] for j in (2, 4, 6) for i in range(3)))
