/*
 * Takes the loads of each marked case from the keyboard and writes them as the case's load file
 * and list of loaded members. LoadInput::run goes through the cases in order; enter_case asks the
 * questions, has the joint loads entered, then lets member_groups build one group after another on
 * a MemberScreen and append its records to the writer. The answers about vertical and horizontal
 * loads steer the rest: they decide which members are accepted, which kind of load a group starts
 * with and how its records are filled. Files are replaced at the end of each case, so cases
 * finished earlier stand on their own.
 */
#include "loads/load_input.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "common/errors.h"
#include "common/file_set.h"
#include "common/files.h"
#include "common/frame_checks.h"
#include "common/loads.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/screen_row.h"
#include "loads/case_selection.h"
#include "loads/joint_pages.h"
#include "loads/load_geometry.h"
#include "loads/member_screen.h"
#include "loads/record_pairing.h"
#include "loads/stale_results.h"

namespace kaldex::loads {

namespace {

constexpr EditorStyle kEditor{.last_column = 79, .minus_extends = true};

// The answers of the case questions.
struct CaseAnswers {
    // nlj is the number of loaded joints; lm tells whether members are loaded, and iv and ih
    // whether they carry vertical and horizontal loads, each as 0 or 1.
    int nlj = 0, iv = 0, ih = 0, lm = 0;
};

// Rows and field columns of the case questions.
constexpr int kJointsRow = 9, kMembersRow = 18, kKindsRow = 20;
// Each sum is the column of a label plus its length, so that the field starts right after the
// colon: "# Loaded Joints :" has 17 characters and starts at 30, which gives 47. A changed label
// in joints_line, members_line or kinds_line needs its sum changed too.
constexpr int kJointsColumn = 30 + 17, kMembersColumn = 22 + 30;
constexpr int kVerticalColumn = 4 + 26, kHorizontalColumn = 44 + 28;

class LoadInput {
  public:
    LoadInput(Environment& env, const Geometry& g)
        : env_(env), g_(g), s_(env.console, env.config, kEditor) {}

    ProgramName run() {
        CaseFlags flags = select_cases(s_, g_, LoadProgram::input);
        for (int k = 1; k <= kCases; ++k) {
            if (flags[k] == 1) enter_case(k);
        }
        end_of_session(s_);
        return programs::kMenu;
    }

    Screen& screen() { return s_; }

  private:
    // Enters one case from the questions to the commit. The header goes to the writer before any
    // member group, so the joint loads must be complete by then.
    void enter_case(int k) {
        const bool temperature = k == kTemperatureCase;
        const std::string title = case_title(LoadProgram::input, k);
        JointLoadTable joints(g_.nj());
        CaseAnswers a;
        if (temperature) {
            // The temperature case asks no questions: it has member groups but no joint loads, and
            // iv and ih stay 0, which also switches off the direction tests in may_load.
            a.lm = 1;
        } else {
            a = case_questions(title);
            if (a.nlj > 0) enter_joint_loads(s_, joints, a.nlj, title, env_.config);
        }
        // Nothing of the case replaces its files until the case is complete.
        LoadFileWriter out(load_file(env_.config, k));
        out.append(load_header_text(a.nlj, a.iv, a.ih, joints.entries()));
        std::vector<int> loaded;
        bool ended = false;
        // Stays false when the case has no member loads or when the members ran out; the closing
        // notice then does not appear.
        if (a.lm == 1) ended = member_groups(out, loaded, a, title, temperature);
        // The load file and its list of loaded members take effect together.
        FileSet changes(env_.config);
        out.close_into(changes);
        changes.replace(point_file(env_.config, k), point_file_text(loaded));
        // Queued in the same set as the new loads, so that results worked out from the old ones
        // are dropped by the same commit.
        drop_stale_results(changes, env_.config, k);
        changes.commit();
        if (ended) notice(s_, 5, 20, "*** END OF LOAD CASE : " + title + " ***", 2);
    }

    Row joints_line(int nlj) const { return Row().at(30, "# Loaded Joints :" + free_int(nlj)); }
    Row members_line(int lm) const {
        return Row().at(22, "Are there any Loaded Members :" + free_int(lm));
    }
    Row kinds_line(int iv, int ih) const {
        return Row()
            .at(4, "Are there Vertical Loads :" + free_int(iv))
            .at(44, "Are there Horizontal Loads :" + free_int(ih));
    }

    // A whole-number field that takes values from lo to hi; a refused value stays shown.
    int edit_whole(int row, const std::function<Row()>& line, int column, int value, int width,
                   int lo, int hi) {
        for (;;) {
            // The caller's answer changes only after the return, so line() still draws the old
            // number; a refused one is shown through the field text made from value. An empty
            // entry keeps value and is tested again.
            FieldInput in = edit_field(s_, row, line(), column, free_int(value), width);
            if (!in.empty()) value = in.whole();
            if (value >= lo && value <= hi) return value;
            s_.bell();
        }
    }

    // Asks for the numbers and flags of a case until they are confirmed. The answers live outside
    // the loop, so a new round offers the last ones as defaults.
    CaseAnswers case_questions(const std::string& title) {
        CaseAnswers a;
        case_head(s_, title, 18, g_);
        for (;;) {
            print_row(s_, kJointsRow, joints_line(a.nlj).padded(78));
            s_.move_to(kJointsRow + 1, 1);
            s_.rule('_', 78);
            s_.newline();
            s_.line_at(30, "*** MEMBER LOADS ***");
            s_.newline();
            s_.line_at(30, "====================");
            s_.line_at(30, "[1] = YES   [0] = NO");
            s_.line_at(30, "====================");
            s_.newline();
            print_row(s_, kMembersRow, members_line(a.lm).padded(78));
            // Wipes what an earlier round left below the members row: the kinds line, the rule and
            // the confirmation, whose rows depend on the answers.
            for (int r = kMembersRow + 1; r <= 23; ++r) clear_row(s_, r);

            a.nlj = edit_whole(
                kJointsRow, [&] { return joints_line(a.nlj); }, kJointsColumn, a.nlj, 3, 0,
                g_.nj());
            print_row(s_, kJointsRow, joints_line(a.nlj).padded(78));
            a.lm = edit_whole(
                kMembersRow, [&] { return members_line(a.lm); }, kMembersColumn, a.lm, 1, 0, 1);
            print_row(s_, kMembersRow, members_line(a.lm).padded(78));
            // Without member loads the rule stands on row 19 and the confirmation on 21; with them
            // the kinds line takes row 20 and the two move to 21 and 23.
            int rule_row = kMembersRow + 1;
            if (a.lm == 1) {
                for (;;) {
                    a.iv = edit_whole(
                        kKindsRow, [&] { return kinds_line(a.iv, a.ih); }, kVerticalColumn, a.iv, 1,
                        0, 1);
                    a.ih = edit_whole(
                        kKindsRow, [&] { return kinds_line(a.iv, a.ih); }, kHorizontalColumn, a.ih,
                        1, 0, 1);
                    print_row(s_, kKindsRow, kinds_line(a.iv, a.ih).padded(78));
                    if (a.iv == 1 || a.ih == 1) break;
                    s_.bell();
                }
                rule_row = kKindsRow + 1;
            } else {
                // Clears flags left from an earlier round in which member loads were still wanted.
                a.iv = a.ih = 0;
            }
            print_row(s_, rule_row, std::string(78, '_'));
            // A case with neither joint nor member loads is refused, and the questions start over.
            if (a.nlj == 0 && a.lm == 0) {
                s_.bell();
                continue;
            }
            s_.move_to(rule_row + 2, 1);
            if (s_.all_right(32) == 'Y') return a;
        }
    }

    // Accepts a member that exists, is in no earlier group and can carry the loads announced. The
    // number is tested first because the direction is looked up by it. With vertical loads only, a
    // vertical member is refused, since start_group would give it horizontal loads; with
    // horizontal loads only, a horizontal member is refused. Inclined members pass in both cases.
    bool may_load(int m, const std::vector<int>& loaded, const CaseAnswers& a) const {
        if (!numbered(m, g_.nm())) return false;
        if (std::find(loaded.begin(), loaded.end(), m) != loaded.end()) return false;
        DirectionClass c = direction_class(g_.member(m).cos);
        if (a.iv == 1 && a.ih == 0 && c == DirectionClass::vertical) return false;
        if (a.ih == 1 && a.iv == 0 && c == DirectionClass::horizontal) return false;
        return true;
    }

    // Groups until "*" (true) or until every member of the frame is loaded (false).
    bool member_groups(LoadFileWriter& out, std::vector<int>& loaded, const CaseAnswers& a,
                       const std::string& title, bool temperature) {
        MemberScreen ms(s_, g_, title, temperature, kInputMemberScreen, loaded);
        for (int number = 1;;) {
            ms.group = LoadGroup{};
            ms.group.number = number;
            ms.draw();
            int m = ms.ask_member([&](int c) { return may_load(c, loaded, a); });
            if (m == 0) return true;
            start_group(ms.group, m, a, temperature);
            // Entered in the list at once, so that may_load refuses the member for later groups.
            loaded.push_back(m);
            ms.draw_group_lines();
            ms.enter_loads();
            ms.choose();
            write_group(ms, out, a, temperature);
            // A group emptied by eliminations leaves its number to the next one.
            if (!ms.group.members.empty()) ++number;
            // Tested after the group is written, so the last one is not lost; with no member left
            // there is nothing more to ask for.
            if (loaded.size() >= static_cast<std::size_t>(g_.nm())) return false;
        }
    }

    void start_group(LoadGroup& grp, int m, const CaseAnswers& a, bool temperature) const {
        grp.members = {m};
        grp.first_member = m;
        grp.first_class = direction_class(g_.member(m).cos);
        if (temperature) {
            grp.kind = LoadKind::none;
            grp.vertical_flag = 0;
            // A vertical member takes horizontal loads, and so does any member when no vertical
            // loads were announced. An inclined member with both kinds announced starts with the
            // vertical ones; write_group asks for the horizontal part later.
            grp.horizontal_flag = 1;
        } else if (grp.first_class == DirectionClass::vertical || a.iv == 0) {
            set_kind(grp, LoadKind::horizontal);
        } else {
            set_kind(grp, LoadKind::vertical);
        }
    }

    // Appends the records of a finished group: none if it is empty, one in the temperature case or
    // when takes_two_records says no, otherwise two. A kind that was not announced still gets its
    // record, with the members but no loads, so that the pair is complete.
    void write_group(MemberScreen& ms, LoadFileWriter& out, const CaseAnswers& a,
                     bool temperature) {
        LoadGroup& grp = ms.group;
        if (grp.members.empty()) return;
        if (temperature || !takes_two_records(grp.members, g_)) {
            out.append(load_record_text(grp.record(temperature), temperature));
            return;
        }
        // Inclined members: a vertical-load record and a horizontal-load record, in this order.
        LoadGroupRecord empty;
        empty.members = grp.members;
        // Here the loads just entered are the horizontal ones, so the empty vertical record has to
        // go out ahead of them.
        if (grp.kind == LoadKind::horizontal) {
            empty.vertical_flag = 1;
            empty.horizontal_flag = 0;
            out.append(load_record_text(empty, false));
            out.append(load_record_text(grp.record(false), false));
            return;
        }
        out.append(load_record_text(grp.record(false), false));
        if (a.ih == 0) {
            empty.vertical_flag = 0;
            empty.horizontal_flag = 1;
            out.append(load_record_text(empty, false));
            return;
        }
        // Both records are built from the same grp, so the vertical one must be appended before
        // this call changes the group to its horizontal part.
        ms.enter_horizontal_part();
        out.append(load_record_text(grp.record(false), false));
    }

    Environment& env_;
    // Refers to the frame held by run_on_frame, which outlives the session.
    const Geometry& g_;
    Screen s_;
};

}  // namespace

// The editor style is passed here as well because a fault in the frame is shown on a screen made
// before any LoadInput exists.
ProgramName load_input(Environment& env) {
    return run_on_frame<LoadInput>(env, kEditor);
}

}  // namespace kaldex::loads
