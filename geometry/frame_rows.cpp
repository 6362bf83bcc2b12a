/*
 * Draws and reads single table rows for restraints, sections, members and pinned members. Each
 * show or enter function builds an EntryRow, puts the fields at their columns, then prints the
 * line and moves to the next one. The enter functions ask the fields from left to right and store
 * each accepted answer straight into the caller's data, so an exception halfway leaves the earlier
 * fields changed. Rows count from 1 and must already exist: at() throws for a number outside the
 * vector.
 */
#include "frame_rows.h"

#include <optional>

#include "common/entry_row.h"
#include "common/frame_checks.h"
#include "common/numfmt.h"

namespace kaldex::geometry {

namespace {

// In the order of the codes: X displacement, Y displacement, Z rotation.
constexpr int kCodeColumns[3] = {40, 53, 66};

// An empty result tells ask_whole and ask_single that there is no value to fall back on.
template <class T>
std::optional<T> stored_if(bool with_defaults, T value) {
    return with_defaults ? std::optional<T>(value) : std::nullopt;
}

void finish(EntryRow& row, Screen& s) {
    row.print();
    s.newline();
}

void put_restraint(EntryRow& row, const Restraint& r, int k, int order_column) {
    row.put(order_column, free_int(k));
    row.put(27, free_int(r.joint), 4);
    for (int c = 0; c < 3; ++c) row.put(kCodeColumns[c], free_int(r.code[c]), 2);
}

void put_member(EntryRow& row, const Member& m, int number, int number_column) {
    row.put(number_column, free_int(number));
    row.put(29, free_int(m.jj), 4);
    row.put(46, free_int(m.jk), 4);
    row.put(64, free_int(m.section), 4);
}

void put_member_ends(EntryRow& row, const Member& m) {
    row.put(29, free_int(m.jj), 5);
    row.put(34, "/");
    row.put(35, free_int(m.jk), 5);
}

void put_pinned(EntryRow& row, const PinnedMember& p, const std::vector<Member>& members, int k) {
    row.put(2, free_int(k));
    row.put(17, free_int(p.member), 4);
    // The ends are looked up in the member table, so p.member must already be a valid number; 0
    // would become a huge index and throw.
    put_member_ends(row, members.at(static_cast<std::size_t>(p.member - 1)));
    row.put(51, free_int(p.release_j), 2);
    row.put(71, free_int(p.release_k), 2);
}

}  // namespace

void show_restraint_row(Screen& s, const std::vector<Restraint>& rows, int k, int order_column) {
    EntryRow row(s);
    put_restraint(row, rows.at(static_cast<std::size_t>(k - 1)), k, order_column);
    finish(row, s);
}

void enter_restraint_row(Screen& s, std::vector<Restraint>& rows, int k, int nj, int order_column,
                         bool with_defaults) {
    Restraint& r = rows.at(static_cast<std::size_t>(k - 1));
    EntryRow row(s);
    if (with_defaults) put_restraint(row, r, k, order_column);
    row.put(order_column, free_int(k));
    r.joint = ask_whole(row, 27, 3, stored_if(with_defaults, r.joint), [&](int j) {
        if (!numbered(j, nj)) return false;
        // Row k is skipped in the search for duplicates, otherwise a correction could not keep the
        // joint it already has.
        for (std::size_t o = 0; o < rows.size(); ++o) {
            if (o != static_cast<std::size_t>(k - 1) && rows[o].joint == j) return false;
        }
        return true;
    });
    for (int c = 0; c < 3; ++c) {
        r.code[c] =
            ask_whole(row, kCodeColumns[c], 1, stored_if(with_defaults, r.code[c]), zero_or_one);
    }
    finish(row, s);
}

void show_section_row(Screen& s, int t, float first, float second) {
    EntryRow row(s);
    row.put(15, free_int(t));
    row.put(37, free_single(first));
    row.put(60, free_single(second));
    finish(row, s);
}

void enter_section_row(Screen& s, int t, float& first, float& second, bool with_defaults) {
    EntryRow row(s);
    row.put(15, free_int(t));
    first = ask_single(row, 37, 12, stored_if(with_defaults, first), positive_value);
    second = ask_single(row, 60, 12, stored_if(with_defaults, second), positive_value);
    finish(row, s);
}

void show_member_row(Screen& s, const std::vector<Member>& members, int m, int number_column) {
    EntryRow row(s);
    put_member(row, members.at(static_cast<std::size_t>(m - 1)), m, number_column);
    finish(row, s);
}

void enter_member_row(Screen& s, std::vector<Member>& members, int m, const MemberRowRules& rules) {
    Member before;  // member 0: from joint 0 to joint 1, type 1
    before.jj = 0;
    before.jk = 1;
    before.section = 1;
    // If member 4 runs from joint 2 to 6, member 5 is proposed from 6 to 6 + 6 - 2 = 10. Member 1
    // follows the made-up member 0 and is proposed from 1 to 2.
    if (m > 1) before = members.at(static_cast<std::size_t>(m - 2));
    Member& me = members.at(static_cast<std::size_t>(m - 1));
    EntryRow row(s);
    // A proposed row is not drawn from its stored values, because its defaults come from the
    // member before.
    if (rules.with_defaults && !rules.propose) put_member(row, me, m, rules.number_column);
    row.put(rules.number_column, free_int(m));

    std::optional<int> jj = stored_if(rules.with_defaults, rules.propose ? before.jk : me.jj);
    for (;;) {
        me.jj = ask_whole(row, 29, 3, jj, [&](int j) { return numbered(j, rules.nj); });
        // The proposal starts from the JJ just accepted, not from the one proposed: after a member
        // 1 to 2, typing JJ = 3 proposes JK = 4.
        std::optional<int> jk =
            stored_if(rules.with_defaults, rules.propose ? me.jj + before.jk - before.jj : me.jk);
        me.jk = ask_whole(row, 46, 3, jk, [&](int j) { return numbered(j, rules.nj); });
        if (me.jk != me.jj) break;
        row.refuse();  // a member needs two different joints: the row again from JJ
        // The second round offers the JJ just typed in place of the first default.
        if (rules.with_defaults) jj = me.jj;
    }
    std::optional<int> type =
        stored_if(rules.with_defaults, rules.propose ? before.section : me.section);
    me.section =
        ask_whole(row, 64, 3, type, [&](int t) { return numbered(t, rules.section_types); });
    finish(row, s);
}

void show_pinned_row(Screen& s, const std::vector<PinnedMember>& rows,
                     const std::vector<Member>& members, int k) {
    EntryRow row(s);
    put_pinned(row, rows.at(static_cast<std::size_t>(k - 1)), members, k);
    finish(row, s);
}

void enter_pinned_row(Screen& s, std::vector<PinnedMember>& rows,
                      const std::vector<Member>& members, int k, bool with_defaults) {
    PinnedMember& p = rows.at(static_cast<std::size_t>(k - 1));
    const int nm = static_cast<int>(members.size());
    EntryRow row(s);
    // Drawing the stored row looks up its member, so a row that has no member yet has to be
    // entered without defaults.
    if (with_defaults) put_pinned(row, p, members, k);
    row.put(2, free_int(k));
    p.member = ask_whole(row, 17, 3, stored_if(with_defaults, p.member), [&](int m) {
        if (!numbered(m, nm)) return false;
        for (std::size_t o = 0; o < rows.size(); ++o) {
            if (o != static_cast<std::size_t>(k - 1) && rows[o].member == m) return false;
        }
        return true;
    });
    // The ends are put again because the member may have changed, and only now is its number known
    // to be in range.
    put_member_ends(row, members.at(static_cast<std::size_t>(p.member - 1)));
    p.release_j = ask_whole(row, 51, 1, stored_if(with_defaults, p.release_j), zero_or_one);
    p.release_k = ask_whole(row, 71, 1, stored_if(with_defaults, p.release_k), zero_or_one);
    finish(row, s);
}

}  // namespace kaldex::geometry
