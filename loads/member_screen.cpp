/*
 * Shows one group of loaded members on the screen and runs the prompts that change it. Whatever is
 * drawn or edited comes from the public group, so its members, kind and slots must be set before
 * the drawing and entry methods run. The usual path is drawing, then enter_loads, then choose,
 * which loops back into the entry or member changes until 0 is typed. Refused input rings the bell
 * and is asked for again. The caller's list of loaded members is changed together with the group,
 * and nothing is written to a load file here.
 */
#include "loads/member_screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/load_checks.h"
#include "common/numfmt.h"
#include "common/screen_row.h"
#include "loads/member_box.h"

namespace kaldex::loads {

// The values are positional and must follow the field order of MemberScreenStyle. The head "   P"
// starts at column 71, so its letter stands in column 74, as in the other style. The last value
// makes a relative end that is refused fall back to the projected length.
const MemberScreenStyle kInputMemberScreen{13,
                                           "LOADED MEMBERS",
                                           71,
                                           "   P",
                                           71,
                                           "========",
                                           71,
                                           80,
                                           "Load # you wish to ELIMINATE [ 0 --> Cancel ] :",
                                           31,
                                           4,
                                           true};
// The rule and the point values start at column 70 here, one further left than in the input style,
// and rows are blanked to 79 instead of 80.
const MemberScreenStyle kModificationMemberScreen{
    12,
    " LOADED MEMBERS",
    74,
    "P",
    70,
    "=========",
    70,
    79,
    "# of Load you wish to ELIMINATE [ 0 --> Cancel ] :",
    30,
    5,
    false};

namespace {

// These columns serve both the printed rows and the entry fields laid over them. draw_load_heading
// repeats the same numbers as literals, so both places must change together.
constexpr int kW1Column = 16, kW2Column = 26, kStartColumn = 36, kEndColumn = 46;
constexpr int kPositionColumn = 60;
// Start column of the caption plus its length: "# Dist. Loads :" begins at 26 and has 15
// characters, so its field begins at 41. Rewording a caption in counts_line or thermal_line means
// changing these sums.
constexpr int kDistCountColumn = 26 + 15, kPointCountColumn = 60 + 15;
constexpr int kTuColumn = 10 + 20, kTgColumn = 48 + 23;

constexpr const char* kMemberPrompt = "Member Number  [ * --> END ] :";
constexpr const char* kFourOptions =
    "CONTINUE=[0]  MODIFY LOAD=[1]  ADD MEMBER=[2]  ELIMINATE MEMBER=[3] :";
constexpr const char* kTwoOptions = "CONTINUE=[0]     MODIFY LOAD=[1]  :";
constexpr const char* kAddPrompt = "# of Member you wish to ADD to this Group [ 0 --> Cancel ] :";
constexpr const char* kEliminatePrompt =
    "# of Member you wish to ELIMINATE from this Group [ 0 --> Cancel ] :";

// Gives the column just behind a text, where its entry field begins: the member prompt has 30
// characters and starts at 24, so its field starts at 54.
int after(int column, const char* text) {
    return column + static_cast<int>(std::strlen(text));
}

// Compares exact values, so a mirrored member must be looked up by its absolute number in the list
// of loaded members.
bool listed(const std::vector<int>& list, int m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

}  // namespace

// The title is copied, but the screen, geometry, style and loaded list are held by reference and
// must outlive this object.
MemberScreen::MemberScreen(Screen& s, const Geometry& g, const std::string& title, bool temperature,
                           const MemberScreenStyle& style, std::vector<int>& loaded)
    : s_(s), g_(g), title_(title), temperature_(temperature), style_(style), loaded_(loaded) {}

void MemberScreen::draw() {
    title_banner(s_, {.rule_length = 78,
                      .title_column = style_.title_column,
                      .title = "*** 'KALDEX' - MEMBER LOADS - CASE : " + title_ + " ***",
                      .line_after_erase = temperature_});
    draw_group_lines();
    if (!temperature_) {
        // The sketch starts on row 12, directly under the thermal line on row 11, and has to end
        // before the dashed line on row 17.
        draw_load_rows();
    } else {
        // The section sketch shows which face is T1 and which T2.
        s_.move_to(thermal_row() + 1, 1);
        s_.line_at(39, "T2");
        s_.line_at(25, "---------------/-------------");
        s_.at(19, "[JJ]  I");
        s_.at(40, "H");
        s_.line_at(53, "I  [JK]");
        s_.line_at(25, "---------------/-------------");
        s_.line_at(39, "T1");
    }
    print_row(s_, dash_row(), std::string(78, '-'));
}

void MemberScreen::draw_group_lines() {
    draw_head();
    print_row(s_, head_row() + 1, std::string(78, '~'));
    draw_box();
    print_row(s_, box_row() + 1, std::string(78, '~'));
    draw_load_heading();
}

void MemberScreen::draw_head() {
    Row r;
    // This counts the loaded members in the caller's list, not just those of the group shown.
    r.at(1, free_int(static_cast<long>(loaded_.size())) + style_.members_suffix);
    r.at(36, "GROUP # :" + free_int(group.number));
    r.at(60, group.label());
    print_row(s_, head_row(), r.padded(78));
}

void MemberScreen::draw_box() {
    print_row(s_, box_row(), Row(member_box_line(group.members)).padded(78));
}

std::string MemberScreen::counts_line() const {
    Row r;
    if (addition_ok) r.at(1, "<ADDITION OK.>");
    r.at(26, "# Dist. Loads :" + free_int(group.loads.nd));
    r.at(60, "# Point Loads :" + free_int(group.loads.np));
    return r.padded(78);
}

std::string MemberScreen::thermal_line() const {
    Row r;
    r.at(10, "Uniform 'T' Change :" + free_single(group.loads.thermal.tu));
    r.at(48, "Linear Gradient 'T'/H :" + free_single(group.loads.thermal.tg));
    return r.padded(78);
}

void MemberScreen::draw_load_heading() {
    // A temperature case has no load table: the coefficient, a blank row and the thermal line take
    // rows 9 to 11, and the method ends there.
    if (temperature_) {
        print_row(s_, thermal_row() - 2,
                  Row().at(30, "THERMAL C. :" + free_single(g_.alpha)).padded(78));
        clear_row(s_, thermal_row() - 1);
        print_row(s_, thermal_row(), thermal_line());
        return;
    }
    print_row(s_, counts_row(), counts_line());
    // Removes an elimination prompt that may still stand between the counts and the table.
    clear_row(s_, elimination_row());
    const std::string axis(1, group.axis());
    Row head;
    head.at(2, "ORDER #").at(16, "Init. W").at(26, "Final W").at(36, "Init. " + axis);
    head.at(46, "Final " + axis).at(60, "Point " + axis).at(style_.p_head_column, style_.p_head);
    print_row(s_, table_head_row(), head.padded(78));
    Row rule;
    for (int c : {2, 16, 26, 36, 46, 60}) rule.at(c, "=======");
    rule.at(style_.p_rule_column, style_.p_rule);
    print_row(s_, table_head_row() + 1, rule.padded(78));
}

// A draft passed as d or p replaces the stored slot, so a load being typed shows before it is
// stored. A draft is printed even when it is all zero, whereas an empty stored slot leaves its
// columns blank.
std::string MemberScreen::load_line(int k, const DistributedLoad* d, const PointLoad* p) const {
    const LoadSlots& l = group.loads;
    const DistributedLoad& dist = d ? *d : l.distributed[static_cast<std::size_t>(k - 1)];
    const PointLoad& point = p ? *p : l.points[static_cast<std::size_t>(k - 1)];
    Row r;
    r.at(4, free_int(k));
    if (d || LoadSlots::holds(dist)) {
        r.at(kW1Column, free_single(dist.w1)).at(kW2Column, free_single(dist.w2));
        r.at(kStartColumn, free_single(dist.a)).at(kEndColumn, free_single(dist.b));
    }
    if (p || point.value != 0 || point.position != 0) {
        r.at(kPositionColumn, free_single(point.position))
            .at(style_.p_column, free_double(point.value));
    }
    // Padding to the row end overwrites what a longer or since eliminated load left on the row.
    return r.padded(style_.row_end);
}

void MemberScreen::draw_load_rows() {
    for (int k = 1; k <= kMaxLoadsPerKind; ++k) print_row(s_, load_row(k), load_line(k));
}

int MemberScreen::ask_member(const std::function<bool(int)>& acceptable) {
    const int column = after(24, kMemberPrompt);
    for (;;) {
        clear_row(s_, prompt_row());
        Row line;
        line.at(24, kMemberPrompt);
        FieldInput in =
            edit_field(s_, prompt_row(), line, column,
                       last_member_ > 0 ? free_int(last_member_) : "", 3, FieldKind::text);
        if (!in.empty()) {
            if (in.text[0] == '*') return 0;
            // The number is remembered before it is tested, so a refused one above 0 is offered
            // again as the default.
            last_member_ = whole_part(parse_leading_number(in.text));
        }
        // An empty entry before any number was given passes 0 on, so the callback must cope with
        // numbers that are no member.
        if (acceptable(last_member_)) return last_member_;
        s_.bell();
    }
}

void MemberScreen::enter_loads() {
    if (temperature_) {
        enter_thermal();
        return;
    }
    // Taken afresh at each call, because the ruling member may have changed through an addition or
    // elimination since the last entry.
    const float lp = group.projected(g_);
    enter_count(true, lp);
    enter_count(false, lp);
    LoadSlots& l = group.loads;
    // Entry goes row by row across both kinds: with two distributed loads and one point load the
    // order is distributed 1, point 1, distributed 2.
    for (int k = 1; k <= std::max(l.nd, l.np); ++k) {
        if (k <= l.nd) enter_distributed(k, lp);
        if (k <= l.np) enter_point(k, lp);
    }
    s_.move_to(dash_row(), 1);
}

void MemberScreen::enter_thermal() {
    ThermalLoad& t = group.loads.thermal;
    for (;;) {
        FieldInput in =
            edit_field(s_, thermal_row(), Row(thermal_line()), kTuColumn, free_single(t.tu), 4);
        // Stored in the group at once, so the line rebuilt for the gradient field already shows
        // the new uniform change.
        if (!in.empty()) t.tu = static_cast<float>(in.value);
        in = edit_field(s_, thermal_row(), Row(thermal_line()), kTgColumn, free_single(t.tg), 4);
        if (!in.empty()) t.tg = static_cast<float>(in.value);
        print_row(s_, thermal_row(), thermal_line());
        // The two values are judged as a pair, so a refusal asks for both again.
        if (thermal_load_given(t.tu, t.tg)) break;
        s_.bell();
    }
    s_.move_to(dash_row() + 1, 1);
}

// A part of projected length 0 takes no loads (loads_fit): its counts accept only 0.
void MemberScreen::enter_count(bool distributed, float lp) {
    LoadSlots& l = group.loads;
    int& count = distributed ? l.nd : l.np;
    const int column = distributed ? kDistCountColumn : kPointCountColumn;
    for (;;) {
        // Each round starts from the count in force, so a cancelled elimination puts the present
        // number back in the field.
        int wanted = count;
        for (;;) {
            FieldInput in =
                edit_field(s_, counts_row(), Row(counts_line()), column, free_int(wanted), 2);
            if (!in.empty()) wanted = in.whole();
            if (wanted >= 0 && wanted <= kMaxLoadsPerKind &&
                loads_fit(static_cast<std::size_t>(wanted), lp))
                break;
            s_.bell();
        }
        // Raising or keeping the count needs no questions; added slots stay empty until
        // enter_loads reaches their rows.
        if (wanted >= count) {
            count = wanted;
            print_row(s_, counts_row(), counts_line());
            return;
        }
        // A lower count never drops loads by itself: going from 5 to 3 asks twice which load to
        // remove. Answering 0 gives up the remaining removals, and the outer loop then asks for
        // the count again.
        for (int removals = count - wanted; removals > 0; --removals) {
            int k = ask_load_to_eliminate(count);
            if (k == 0) break;
            if (distributed) {
                l.eliminate_distributed(k);
            } else {
                l.eliminate_point(k);
            }
            // Redrawn after each removal, since the loads behind it move up and the next question
            // refers to the new order numbers.
            print_row(s_, counts_row(), counts_line());
            draw_load_rows();
        }
        clear_row(s_, elimination_row());
    }
}

int MemberScreen::ask_load_to_eliminate(int count) {
    Row line;
    line.at(15, style_.eliminate_load_prompt);
    const int column = after(15, style_.eliminate_load_prompt);
    for (;;) {
        clear_row(s_, elimination_row());
        FieldInput in = edit_field(s_, elimination_row(), line, column, "", 2);
        // An empty entry counts as 0, which cancels.
        int k = in.empty() ? 0 : in.whole();
        if (k >= 0 && k <= count) return k;
        s_.bell();
    }
}

void MemberScreen::enter_distributed(int k, float lp) {
    LoadSlots& l = group.loads;
    // Works on a copy; the slot is replaced only after all four values have passed their checks.
    DistributedLoad d = l.distributed[static_cast<std::size_t>(k - 1)];
    const bool fresh = !LoadSlots::holds(d);
    if (fresh) {
        DistributedLoad before =
            k > 1 ? l.distributed[static_cast<std::size_t>(k - 2)] : DistributedLoad{};
        // A new load continues the one before it: after a load from 2 to 4 over 0 to 3 with
        // projected length 6, the defaults are 4 and 4 over 3 to 6.
        d = {before.w2, before.w2, before.b, lp};
    }
    const int row = load_row(k);
    // Shows the draft row, takes one value and keeps the old one on empty input. The input is
    // returned because the end field must also know whether a plus was typed.
    auto edit = [&](int column, float& value) {
        FieldInput in =
            edit_field(s_, row, Row(load_line(k, &d, nullptr)), column, free_single(value), 6);
        if (!in.empty()) value = static_cast<float>(in.value);
        return in;
    };
    enum class Field { w1, w2, start, end } f = Field::w1;
    for (bool done = false; !done;) {
        switch (f) {
            case Field::w1:
                edit(kW1Column, d.w1);
                // A new load is taken as uniform until a second intensity is typed, also when a
                // refused pair leads back here.
                if (fresh) d.w2 = d.w1;
                f = Field::w2;
                break;
            case Field::w2:
                edit(kW2Column, d.w2);
                if (!intensities_given(d.w1, d.w2)) {
                    s_.bell();
                    f = Field::w1;
                } else {
                    f = Field::start;
                }
                break;
            case Field::start:
                edit(kStartColumn, d.a);
                if (!start_within(d.a, lp)) {
                    s_.bell();
                } else {
                    f = Field::end;
                }
                break;
            case Field::end: {
                FieldInput in = edit(kEndColumn, d.b);
                // A relative end is measured from this load's start: with start 2, typing +3 gives
                // 5. If the projected length is 4, the input style shows 4 and asks again, while
                // the modification style leaves 5 in the field.
                if (in.plus() && relative_positions) {
                    d.b += d.a;
                    if (!end_within(d.b, lp) && style_.reset_relative_end) {
                        d.b = lp;
                        s_.bell();
                        break;
                    }
                }
                if (!end_within(d.b, lp)) {
                    s_.bell();
                } else if (!end_after_start(d.a, d.b)) {
                    s_.bell();
                    // An end that does not lie behind the start may be due to either value, so
                    // entry resumes at the start.
                    f = Field::start;
                } else {
                    done = true;
                }
                break;
            }
        }
    }
    l.distributed[static_cast<std::size_t>(k - 1)] = d;
    print_row(s_, row, load_line(k));
}

void MemberScreen::enter_point(int k, float lp) {
    LoadSlots& l = group.loads;
    PointLoad p = l.points[static_cast<std::size_t>(k - 1)];
    const PointLoad before = k > 1 ? l.points[static_cast<std::size_t>(k - 2)] : PointLoad{};
    // An empty slot takes both position and value of the point load before it as defaults.
    if (p.value == 0) p = before;
    const int row = load_row(k);
    for (;;) {
        FieldInput in = edit_field(s_, row, Row(load_line(k, nullptr, &p)), kPositionColumn,
                                   free_single(p.position), 6);
        if (!in.empty()) {
            p.position = static_cast<float>(in.value);
            // The distance counts from the point load in the slot before, not from the nearest
            // one: with that load at 2.5, typing +1.5 gives 4. For the first slot there is no such
            // load.
            if (in.plus() && relative_positions) p.position += before.position;
        }
        if (position_within(p.position, lp)) break;
        s_.bell();
    }
    for (;;) {
        FieldInput in = edit_field(s_, row, Row(load_line(k, nullptr, &p)), style_.p_column,
                                   free_double(p.value), 8);
        if (!in.empty()) p.value = in.value;
        // Zero is refused because a point slot with value 0 counts as empty.
        if (p.value != 0) break;
        s_.bell();
    }
    l.points[static_cast<std::size_t>(k - 1)] = p;
    print_row(s_, row, load_line(k));
}

int MemberScreen::ask_choice(bool two_option) {
    const int column = two_option ? 21 : style_.four_option_column;
    const char* text = two_option ? kTwoOptions : kFourOptions;
    Row line;
    line.at(column, text);
    for (;;) {
        clear_row(s_, prompt_row());
        FieldInput in = edit_field(s_, prompt_row(), line, after(column, text), "", 1);
        // There is no default here: an empty entry is refused, so continuing takes an explicit 0.
        if (!in.empty()) {
            int c = in.whole();
            if (c >= 0 && c <= (two_option ? 1 : 3)) return c;
        }
        s_.bell();
    }
}

void MemberScreen::enter_horizontal_part() {
    // Only the loads are cleared; the members stay. Kind and part must be set before drawing and
    // choosing, because the headings take their axis letter from the kind and choose takes its
    // options from the part.
    group.loads.clear();
    set_kind(group, LoadKind::horizontal);
    group.horizontal_part = true;
    draw_group_lines();
    draw_load_rows();
    enter_loads();
    choose();
}

void MemberScreen::choose() {
    for (;;) {
        if (!temperature_) print_row(s_, dash_row(), std::string(78, '-'));
        // The horizontal part offers only continue and modify: its vertical part is already
        // written with the same members, so the list may no longer change.
        switch (ask_choice(group.horizontal_part && !temperature_)) {
            case 0:
                return;
            case 1:
                clear_row(s_, prompt_row());
                print_row(s_, prompt_row(),
                          Row().at(style_.modify_column, "*** MODIFY LOADS ***").text());
                enter_loads();
                break;
            case 2:
                add_members();
                break;
            case 3:
                eliminate_members();
                break;
        }
    }
}

// Compares the candidate with the ruling member, which still exists when the group has been
// emptied. In a temperature case the sections are compared together with the gradient, otherwise
// length and cosine.
bool MemberScreen::may_join(int member) const {
    const Member& m = g_.member(member);
    const Member& first = g_.member(group.ruling_member());
    if (temperature_) return may_join_thermal(group.loads.thermal.tg, m.section, first.section);
    return may_join_mechanical(m.length, m.cos, first.length, first.cos);
}

// The prompt repeats until 0; an empty entry repeats the value given last. `change` makes
// the change for a value and tells whether it was accepted.
void MemberScreen::member_changes(int column, const char* prompt, int width,
                                  const std::function<bool(int)>& change) {
    Row line;
    line.at(column, prompt);
    // Starting at 0 lets an empty first entry leave at once. A refused value stays as the next
    // default.
    int given = 0;
    for (;;) {
        clear_row(s_, prompt_row());
        FieldInput in =
            edit_field(s_, prompt_row(), line, after(column, prompt), free_int(given), width);
        if (!in.empty()) given = in.whole();
        if (given == 0) return;
        if (!change(given)) {
            s_.bell();
            continue;
        }
        // Both lines depend on the lists just changed: the head on the number of loaded members,
        // the box on the group's entries.
        draw_head();
        draw_box();
    }
}

void MemberScreen::add_members() {
    member_changes(9, kAddPrompt, 4, [&](int given) {
        const int m = std::abs(given);
        // Only a member added after the first can be mirrored: the first one fixes the group.
        if (given < 0 && group.members.empty()) return false;
        // The range test must come first, so that may_join looks up only a numbered member. A
        // member in the loaded list is refused even if another group holds it.
        if (!numbered(m, g_.nm()) ||
            group.members.size() >= static_cast<std::size_t>(kMaxGroupMembers) ||
            loaded_.size() >= static_cast<std::size_t>(g_.nm()) || listed(loaded_, m) ||
            !may_join(m)) {
            return false;
        }
        // The two lists differ in sign: adding -7 puts 7 in the loaded list and -7 in the group.
        loaded_.push_back(m);
        group.members.push_back(given);
        return true;
    });
}

void MemberScreen::eliminate_members() {
    // Members are named without sign: 7 removes an entry of 7 or -7, while typing -7 matches
    // nothing and is refused.
    member_changes(5, kEliminatePrompt, 3, [&](int given) {
        auto entry = std::find_if(group.members.begin(), group.members.end(),
                                  [&](int e) { return std::abs(e) == given; });
        if (given > g_.nm() || entry == group.members.end()) return false;
        group.members.erase(entry);
        // Taking the number off the loaded list as well lets the member be added again, here or to
        // another group.
        loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), given), loaded_.end());
        return true;
    });
}

}  // namespace kaldex::loads
