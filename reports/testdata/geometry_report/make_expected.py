#!/usr/bin/env python3
"""Writes the geometry files and the expected printed pages of the geometry report tests.

The pages are laid out here from the report's column tables, independently of the program,
and the page breaks are asserted against the positions worked out by hand (see BREAKS).
Run it from this folder; it rewrites the *.DAT and *.txt files it names.
"""
import math
import struct


def f32(x):
    return struct.unpack('f', struct.pack('f', x))[0]


def free(v, integer=False):
    """Free numeric format: sign position, digits, one blank."""
    s = str(v) if integer else ('0' if v == 0 else '%.7G' % f32(v))
    return (s if s.startswith('-') else ' ' + s) + ' '


def hashf(pattern, v):
    after = len(pattern.split('.')[1]) if '.' in pattern else 0
    s = '%.*f' % (after, f32(v))
    assert len(s) <= len(pattern), (pattern, v)
    return s.rjust(len(pattern))


class Line:
    def __init__(self):
        self.t = ''

    def at(self, col, s):
        col = max(col, 1)
        if len(self.t) < col - 1:
            self.t += ' ' * (col - 1 - len(self.t))
        self.t += s
        return self


def at(col, s):
    return Line().at(col, s).t


def nearest_half_away(x):
    return int(math.floor(abs(x) + 0.5)) * (1 if x >= 0 else -1)


UNITS = {
    1: dict(length='mt', dim='cm', force='Kg'),
    2: dict(length='ft', dim='in', force='lb'),
}


def geometry_text(g):
    t = g['name'] + '\n' + g['date'] + '\n'
    nrd = sum(sum(r[1:]) for r in g['restraints'])
    nb = 3 * max(abs(m[1] - m[0]) for m in g['members']) + 3
    nums = [free(len(g['members']), 1), free(len(g['joints']), 1), free(len(g['restraints']), 1),
            free(nrd, 1), free(nb, 1), free(g['e']), free(g['alpha']),
            free(len(g['rect']), 1), free(len(g['other']), 1), free(len(g['pinned']), 1)]
    for r in g['restraints']:
        nums += [free(x, 1) for x in r]
    for m in range(1, len(g['members']) + 1):
        jj, jk, typ, inertia, area, length, sin, cos = member_values(g, m)
        rel = next(((p[1], p[2]) for p in g['pinned'] if p[0] == m), (0, 0))
        nums += [free(jj, 1), free(jk, 1), free(length), free(cos), free(sin), free(rel[0], 1),
                 free(rel[1], 1), free(area), free(inertia), free(typ, 1)]
    for (x, y) in g['joints']:
        nums += [free(x), free(y)]
    for (b, h) in g['rect']:
        nums += [free(b), free(h)]
    for (i, a) in g['other']:
        nums += [free(i), free(a)]
    for p in g['pinned']:
        nums += [free(x, 1) for x in p]
    return t + ''.join(nums)


def section_props(g, typ):
    factor, divisor = (10000.0, 120000.0) if g['units'] == 1 else (144.0, 1728.0)
    if typ <= len(g['rect']):
        b, h = g['rect'][typ - 1]
        area = f32(f32(f32(b) * f32(h)) / factor)
        return area, f32(f32(f32(h) * f32(h)) * area / divisor)
    i, a = g['other'][typ - len(g['rect']) - 1]
    return f32(a), f32(i)


def member_values(g, m):
    jj, jk, typ = g['members'][m - 1]
    (x1, y1), (x2, y2) = g['joints'][jj - 1], g['joints'][jk - 1]
    dx, dy = f32(x2 - x1), f32(y2 - y1)
    length = f32(math.sqrt(f32(dx * dx + dy * dy))) or 1.0
    area, inertia = section_props(g, typ)
    return jj, jk, typ, inertia, area, length, f32(dy / length), f32(dx / length)


def box():
    return [at(10, '*' * 62), at(10, '|') + ' ' * 60 + '|', at(10, '*' * 62)]


def cover(g):
    u = UNITS[g['units']]
    metric = g['units'] == 1
    out = ['\f', *[''] * 7, '=' * 79, at(18, "*** PLANE FRAMED STRUCTURES PROGRAM 'KALDEX' ***"),
           '=' * 79, '', *box(), '', '', '', '', '_' * 79, '',
           at(33, 'NAME OF PROJECT'), at(33, '==============='),
           at(9, '|') + ' ' * nearest_half_away((60 - len(g['name'])) * 0.5) + g['name'],
           '', at(38, 'DATE'), at(38, '===='),
           at(28, '|') + ' ' * nearest_half_away((22 - len(g['date'])) * 0.5) + g['date'],
           '_' * 79, '', '', '', at(54, 'METRIC' if metric else 'ENGLISH'),
           Line().at(18, 'PARAMETER').at(54, 'SYSTEM ' if metric else 'SYSTEM').t,
           at(16, '-' * 50)]
    out[23] = Line().at(1, out[23]).at(70, '|').t
    out[27] = Line().at(1, out[27]).at(51, '|').t
    rows = [('Modulus of Elasticity (E)', u['force'] + '/' + u['dim'] + '2'),
            ('Coordinates', u['length']), ('Dimensions (B,H)', u['dim']),
            ('Inertia (I)', u['length'] + '4'), ('Area (A)', u['length'] + '2'),
            ('Forces and Shears', u['force']), ('Moments', u['force'] + '-' + u['length']),
            ('Distributed Loads', u['force'] + '/' + u['length']),
            ('Uniform Temperature Change', '^C' if metric else '^F'),
            ('Linear Temperature Gradient per', ''),
            ('              Height of Element', ('^C/mt' if metric else '^F/ft')),
            ('Coefficient of Thermal Expansion', '1/^C' if metric else '1/^F'),
            ('Displacements', u['dim']), ('Rotations', 'Radians')]
    for name, unit in rows:
        out.append(at(16, ': ' + name.ljust(34) + ': ' + unit.ljust(11) + ':'))
    out.append(at(16, '-' * 50))
    out.append('')
    if metric:
        out += [at(21, 'Kg = Kilograms          cm = centimeters'), '',
                at(21, '^C = Degrees Celsius    mt = Meters')]
    else:
        out += [at(20, 'lb = Pounds                 in = inches'), '',
                at(20, '^F = Degrees Fahrenheit     ft = Feet')]
    # The form feed and its line end make the first line.
    return ['\f'] + out[1:]


def headings(g, s):
    u = UNITS[g['units']]
    L = u['length']
    nr, no = len(g['rect']), len(g['other'])
    if s == 1:
        return ['', at(31, ' JOINT COORDINATES '), '',
                Line().at(13, 'JOINT #').at(38, 'X [' + L + ']').at(61, 'Y [' + L + ']').t,
                Line().at(13, '=' * 7).at(36, '=' * 10).at(59, '=' * 10).t]
    if s == 2:
        names, under = Line(), Line()
        if no == 0:
            names.at(30, 'TYPE #').at(40, 'SECTION (BxH)')
            under.at(30, '=' * 6).at(40, '=' * 13)
        elif nr == 0:
            names.at(22, 'TYPE #').at(39, 'PROPERTIES (I,A)')
            under.at(22, '=' * 6).at(31, '=' * 32)
        else:
            names.at(3, 'TYPE #').at(14, 'SECTION (BxH)').at(34, 'TYPE #').at(52, 'PROPERTIES (I,A)')
            under.at(3, '=' * 6).at(14, '=' * 13).at(34, '=' * 6).at(44, '=' * 32)
        return ['', at(33, 'TYPES OF SECTIONS'), '', names.t, under.t]
    if s == 3:
        return ['', at(15, 'MEMBER INFORMATION, ORIENTATION AND PROPERTIES '), '',
                Line().at(0, 'MEMB #').at(8, 'End J').at(15, 'End K').at(22, 'TYPE')
                .at(29, 'Inert [' + L + '4]').at(45, 'Area [' + L + '2]').at(58, 'Length')
                .at(67, ' SIN ').at(75, ' COS ').t,
                Line().at(0, '=' * 6).at(8, '=' * 5).at(15, '=' * 5).at(22, '=' * 4)
                .at(29, '=' * 11).at(44, '=' * 11).at(58, '=' * 6).at(67, '=' * 5)
                .at(75, '=' * 5).t]
    if s == 4:
        return ['', at(33, 'RESTRICTED JOINTS'), '',
                Line().at(13, 'JOINT #').at(32, 'X Disp.').at(47, 'Y Disp.').at(62, 'Z Rot.').t,
                Line().at(13, '=' * 7).at(32, '=' * 7).at(47, '=' * 7).at(62, '=' * 6).t]
    return ['', at(34, 'PINNED MEMBERS'), '',
            Line().at(13, 'MEMBER #').at(34, 'ENDS  J/K').at(49, 'END JJ').at(62, 'END JK').t,
            Line().at(13, '=' * 8).at(32, '=' * 13).at(47, '=' * 10).at(60, '=' * 10).t]


def report(g, with_cover):
    """Returns (text, pages): pages lists, per page, the first table row printed on it."""
    u = UNITS[g['units']]
    lines = cover(g) if with_cover else []
    state = dict(L=0, S=0)
    pages = []

    def header():
        lines.append('\f' + at(10, '*' * 62))
        lines.extend(box()[1:])
        lines.append('')
        lines.append(at(10, g['name']))
        lines.append(Line().at(10, g['date']).at(60, '[ GEOMETRY ]').t)
        lines.extend(['', ''])
        state['L'] = 7
        pages.append(None)
        if state['S']:
            lines.extend(headings(g, state['S']))
            state['L'] += 5

    def row(text, tag, last):
        lines.append(text)
        if pages[-1] is None:
            pages[-1] = tag
        state['L'] += 1
        if not last and state['L'] >= 60:
            header()

    def open_section(s, limit, blank_first=False):
        state['S'] = s
        if state['L'] + 5 > limit:
            state['L'] = 62
            header()
        else:
            if blank_first:
                lines.append('')
            lines.extend(headings(g, s))
            state['L'] += 5

    header()
    lines.append(Line().at(1, '  #  MEMBERS').at(17, '#  JOINTS').at(29, '#  RESTRIC. JOINTS')
                 .at(52, 'E [%s/%s2]' % (u['force'], u['dim'])).at(68, 'THERMAL C.').t)
    lines.append('=' * 78)
    lines.append(Line().at(6, free(len(g['members']), 1)).at(19, free(len(g['joints']), 1))
                 .at(37, free(len(g['restraints']), 1)).at(51, free(g['e']))
                 .at(67, free(g['alpha'])).t)
    lines.append('')
    state['L'] += 4

    state['S'] = 1
    lines.extend(headings(g, 1))
    state['L'] += 5
    nj = len(g['joints'])
    for j, (x, y) in enumerate(g['joints'], 1):
        row(Line().at(14, hashf('####', j)).at(37, hashf('###.##', x)).at(60, hashf('###.##', y)).t,
            'joint %d' % j, j == nj)

    nr, no = len(g['rect']), len(g['other'])
    cols = ((31, 40, 0, 0) if no == 0 else (0, 0, 23, 32) if nr == 0 else (4, 13, 35, 45))
    open_section(2, 60)
    rows = max(nr, no)
    for k in range(1, rows + 1):
        ln = Line()
        if k <= nr:
            b, h = g['rect'][k - 1]
            ln.at(cols[0], hashf('###', k)).at(cols[1], hashf('####', b) + '   x ' + hashf('####', h))
        if k <= no:
            i, a = g['other'][k - 1]
            ln.at(cols[2], hashf('###', nr + k)).at(
                cols[3], hashf('####.########', i) + '  -  ' + hashf('####.########', a))
        row(ln.t, 'type %d' % k, k == rows)

    open_section(3, 62)
    nm = len(g['members'])
    for m in range(1, nm + 1):
        jj, jk, typ, inertia, area, length, sin, cos = member_values(g, m)
        row(Line().at(2, hashf('###', m)).at(9, hashf('###', jj)).at(16, hashf('###', jk))
            .at(22, hashf('###', typ)).at(28, hashf('###.########', inertia))
            .at(43, hashf('###.########', area)).at(58, hashf('###.##', length))
            .at(66, hashf('##.###', sin)).at(74, hashf('##.###', cos)).t, 'member %d' % m, m == nm)

    open_section(4, 61)
    for k, r in enumerate(g['restraints'], 1):
        row(Line().at(16, hashf('##', r[0])).at(34, hashf('##', r[1])).at(49, hashf('##', r[2]))
            .at(64, hashf('##', r[3])).t, 'restraint %d' % k, k == len(g['restraints']))

    if g['pinned']:
        open_section(5, 61, True)
        for k, (m, fj, fk) in enumerate(g['pinned'], 1):
            jj, jk = g['members'][m - 1][:2]
            row(Line().at(15, hashf('###', m)).at(32, hashf('###', jj) + '   / ' + hashf('###', jk))
                .at(50, hashf('##', fj)).at(63, hashf('##', fk)).t, 'pinned %d' % k,
                k == len(g['pinned']))
    return ''.join(l + '\n' for l in lines), pages


def chain(n_joints, rect, other, restraints, pinned, name, extra_members=0, units=1):
    """A straight beam of unit members, with extra members spanning two joints."""
    joints = [(float(i), 0.0) for i in range(n_joints)]
    types = len(rect) + len(other)
    members = [(i, i + 1, 1 + (i - 1) % types) for i in range(1, n_joints)]
    members += [(i, i + 2, 1) for i in range(1, extra_members + 1)]
    return dict(name=name, date='APRIL 1992', units=units, e=210000.0, alpha=1.2e-05,
                joints=joints, members=members, restraints=restraints, rect=rect, other=other,
                pinned=pinned)


FIXTURES = {
    # The example portal frame (only rectangular sections), metric, with the cover page.
    'portal': (dict(name='PORTAL FRAME', date='REFERENCE CASE', units=1, e=250000.0, alpha=1e-05,
                    joints=[(0.0, 0.0), (0.0, 4.0), (6.0, 4.0), (6.0, 0.0)],
                    members=[(1, 2, 1), (2, 3, 2), (4, 3, 1)],
                    restraints=[(1, 1, 1, 1), (4, 1, 1, 1)], rect=[(30.0, 40.0), (30.0, 60.0)],
                    other=[], pinned=[]), True),
    # English gable frame: both kinds of section, pinned members, odd-length name and date
    # (centring halves go away from zero), the cover page.
    'shed': (dict(name='SHED FRAME NO 2', date='12 MARCH 1991', units=2, e=29000000.0,
                  alpha=6.5e-06,
                  joints=[(0.0, 0.0), (0.0, 12.5), (10.0, 18.75), (20.0, 12.5), (20.0, -0.25)],
                  members=[(1, 2, 1), (2, 3, 2), (3, 4, 3), (5, 4, 1)],
                  restraints=[(1, 1, 1, 1), (5, 1, 1, 0)], rect=[(12.0, 24.0)],
                  other=[(0.25, 0.5), (0.125, 0.3)], pinned=[(2, 1, 0), (3, 0, 1)]), True),
    # 89 joints, 3 rectangular and 46 other sections, 92 members, 46 restrained joints: joint
    # list over two pages, types, members and pinned members forced onto new pages, the
    # restraint heading fitting exactly.
    'chain89': (chain(89, [(20.0, 30.0), (25.0, 50.0), (30.0, 60.0)],
                      [(0.001 * k, 0.01 * k) for k in range(1, 47)],
                      [(j, j % 2, 1, (j // 2) % 2) for j in range(1, 47)],
                      [(1, 1, 0), (88, 0, 1)], 'CHAIN 89', extra_members=4), False),
    # 88 joints, 45 other sections only, 87 members: headings that fit exactly at each limit.
    'boundaries': (chain(88, [], [(0.002 * k, 0.02 * k) for k in range(1, 46)],
                         [(1, 1, 1, 1)], [(40, 1, 1)], 'BOUNDARIES'), False),
}

# First row of each page, worked out by hand from the line counter: 44 joints fit the first
# page, 48 rows a continuation page; a heading is forced to a new page when L + 5 exceeds
# 60 (types), 62 (members) or 61 (restraints, pinned members).
BREAKS = {
    'portal': ['joint 1'],
    'shed': ['joint 1'],
    # joints 45..89 leave L = 57: types forced (62 > 60); max(3, 46) = 46 rows leave L = 58:
    # members forced (63 > 62); 48 members fill page 4, 44 more leave L = 56 on page 5;
    # restraints fit exactly (61), the first row brings L to 62 and the page check moves
    # restraint 2 on; 45 rows leave L = 57; pinned 57 + 5 > 61 forced to page 7.
    'chain89': ['joint 1', 'joint 45', 'type 1', 'member 1', 'member 49', 'restraint 2',
                'pinned 1'],
    # joints 45..88 leave L = 56: 61 > 60 forces the types; 45 rows leave L = 57; members
    # 57 + 5 = 62 fit, the first member brings L to 63 and the page check moves member 2 on;
    # 48 members a page; restraints after member 87 at L = 50 + 5, one row, L = 56; pinned
    # 56 + 5 = 61 fits on the same page.
    'boundaries': ['joint 1', 'joint 45', 'type 1', 'member 2', 'member 50'],
}

if __name__ == '__main__':
    for name, (g, with_cover) in FIXTURES.items():
        text, pages = report(g, with_cover)
        assert pages == BREAKS[name], (name, pages)
        with open(name + '_GEOMETRY.DAT', 'w') as f:
            f.write(geometry_text(g))
        with open(name + '_pages.txt', 'w') as f:
            f.write(text)
