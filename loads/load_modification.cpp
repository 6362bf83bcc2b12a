/*
 * Lets the user check and change the stored loads of each marked case. modify_case checks the
 * files, has the joint loads verified and then repeats member_menu until the user leaves the case.
 * Each visit of the menu is one pass over the load file: records are read through a RecordStream,
 * shown or copied, and written to the backup file, which commit puts in the place of the load
 * file. A pass must therefore carry every record it wants to keep, including those the user never
 * sees. The visit's reader, writer and member screen are shared by the helper methods through
 * pointers.
 */
#include "loads/load_modification.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "common/errors.h"
#include "common/file_set.h"
#include "common/files.h"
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

// Whether the file holds exactly these bytes (a missing file holds none).
bool holds(const ProjectFile& f, const std::string& contents) {
    // The existence test comes first because read_file reports a missing file as a fault.
    return std::filesystem::exists(f.path) ? read_file(f) == contents : contents.empty();
}

constexpr EditorStyle kEditor{.last_column = 80, .minus_extends = true};

// The length of this text also sets the column of the entry field in ask_selection; the element
// prompt does the same in ask_element.
constexpr const char* kSelectionPrompt = "Which is your Selection :";
constexpr const char* kElementPrompt = "Element Number [ 0 ---> Cancel ] :";

// What happens after a visit of the member menu.
enum class Visit { again, next_case, end_run };

// Compares numbers with their sign, so a caller that may hold a negative number passes its
// absolute value.
bool listed(const std::vector<int>& list, int m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

class LoadModification {
  public:
    LoadModification(Environment& env, const Geometry& g)
        : env_(env), g_(g), s_(env.console, env.config, kEditor) {}

    // Takes the marked cases in rising order. A skipped case yields std::nullopt, which equals
    // neither Visit value, so the loop goes on without a closing notice; end_run leaves the
    // remaining marked cases unvisited.
    ProgramName run() {
        CaseFlags flags = select_cases(s_, g_, LoadProgram::modification);
        for (int k = 1; k <= kCases; ++k) {
            if (flags[k] != 1) continue;
            std::optional<Visit> v = modify_case(k);
            if (v == Visit::end_run) break;
            if (v == Visit::next_case && k < kCases) {
                notice(s_, 4, 20, "*** END OF LOAD CASE : " + title(k) + " ***");
            }
        }
        end_of_session(s_);
        return programs::kMenu;
    }

  private:
    std::string title(int k) const { return case_title(LoadProgram::modification, k); }

    // std::nullopt: the case was skipped (missing or damaged) and is left as it was.
    std::optional<Visit> modify_case(int k) {
        // The case number, temperature flag and file names are set first, since the menu, commit
        // and record writing all work from these fields.
        k_ = k;
        temperature_ = k == kTemperatureCase;
        load_ = load_file(env_.config, k);
        point_ = point_file(env_.config, k);
        if (empty_or_missing(load_)) {
            notice(s_, 2, 16, "*** LOAD CASE : " + title(k) + " DOESN'T EXIST ***");
            return std::nullopt;
        }
        try {
            // Runs before any writer is opened, so a damaged case is reported while its files are
            // still untouched.
            check_case_files(load_, point_, temperature_, g_);
        } catch (const DataError& e) {
            show_fault(s_, "*** LOAD CASE : " + title(k) + " CANNOT BE READ ***", e.what(),
                       "The case is left as it was.  Press any key to go on ");
            return std::nullopt;
        }
        JointLoadTable joints(g_.nj());
        joints.assign(LoadFileReader(load_, temperature_, g_.nj(), g_.nm()).joints());
        if (!temperature_) verify_joints(joints);
        // The joint table outlives the visits, because each one writes the header afresh from it.
        // Changes made in verify_joints reach the file only with a visit's commit.
        for (;;) {
            Visit v = member_menu(joints);
            if (v != Visit::again) return v;
        }
    }

    // Shows the number of loaded joints, lets it grow and then has the entries listed. With 4
    // stored entries in a frame of 10 joints, 4 to 10 is accepted, and a result of 6 makes entries
    // 5 and 6 new ones. The list is shown even when the number stays the same.
    void verify_joints(JointLoadTable& joints) {
        const int former = static_cast<int>(joints.order.size());
        int nlj = former;
        case_head(s_, title(k_), 17, g_);
        auto line = [&] { return Row().at(30, "# Loaded Joints :" + free_int(nlj)); };
        print_row(s_, 9, line().padded(78));
        s_.move_to(10, 1);
        s_.rule('_', 78);
        for (;;) {
            clear_row(s_, 12);
            s_.move_to(12, 1);
            if (s_.all_right(30) == 'Y') break;
            // Joint entries can be added here, not removed.
            for (;;) {
                FieldInput in = edit_field(s_, 9, line(), 47, free_int(nlj), 3);
                if (!in.empty()) nlj = in.whole();
                if (nlj >= former && nlj <= g_.nj()) break;
                s_.bell();
            }
            print_row(s_, 9, line().padded(78));
        }
        if (nlj > 0) verify_joint_loads(s_, joints, former, nlj, title(k_), env_.config);
    }

    // One row lower in the temperature case, whose menu is drawn with line_after_erase set.
    // ask_element places its prompt two rows below this one.
    int menu_prompt_row() const { return temperature_ ? 20 : 19; }

    void draw_menu() {
        title_banner(
            s_,
            {.rule_length = 78,
             .title_column = 4,
             .title = "*** 'KALDEX' - VERIFICATION OF MEMBER LOADS - CASE : " + title(k_) + " ***",
             .line_after_erase = temperature_});
        s_.newline(4);
        for (const char* option : {"Verify ALL Member Loads ..................... [1] ",
                                   "Locate a PARTICULAR Loaded Member ........... [2] ",
                                   "Load NEW Member(s) .......................... [3] ",
                                   "Advance to NEXT Load CASE ................... [4]",
                                   "Exit to MENU ................................ [*]"}) {
            s_.line_at(15, option);
            s_.newline();
        }
    }

    // 1 to 4, or 0 for "*".
    int ask_selection() {
        const int row = menu_prompt_row();
        const int column = 27 + static_cast<int>(std::strlen(kSelectionPrompt));
        for (;;) {
            clear_row(s_, row);
            // Read as text rather than as a number because "*" is a valid answer too.
            FieldInput in =
                edit_field(s_, row, Row().at(27, kSelectionPrompt), column, "", 1, FieldKind::text);
            if (!in.empty()) {
                if (in.text[0] == '*') return 0;
                int c = whole_part(parse_leading_number(in.text));
                // Choice 3 is refused once every member of the frame is loaded, as no new one
                // could be named.
                bool all_loaded = loaded_.size() >= static_cast<std::size_t>(g_.nm());
                if (c >= 1 && c <= 4 && !(c == 3 && all_loaded)) return c;
            }
            s_.bell();
        }
    }

    // 0 for cancel, else a loaded member.
    int ask_element() {
        const int row = menu_prompt_row() + 2;
        const int column = 22 + static_cast<int>(std::strlen(kElementPrompt));
        for (;;) {
            clear_row(s_, row);
            FieldInput in = edit_field(s_, row, Row().at(22, kElementPrompt), column, "", 3);
            if (!in.empty()) {
                int m = in.whole();
                if (m == 0) {
                    // The menu is not redrawn after a cancel, so the prompt has to be removed
                    // here.
                    clear_row(s_, row);
                    return 0;
                }
                // The sign is dropped: with member 7 loaded, an entry of -7 returns 7.
                if (m <= g_.nm() && listed(loaded_, std::abs(m))) return std::abs(m);
            }
            s_.bell();
        }
    }

    // One pass over the load file, from the header to the commit. A cancelled element prompt
    // returns to the selection with the stream where it was; every completed choice commits
    // exactly once, choice 3 from within new_groups.
    Visit member_menu(const JointLoadTable& joints) {
        LoadFileReader in(load_, temperature_, g_.nj(), g_.nm());
        // The last commit stays LOAD.DAT until this visit commits in its turn.
        LoadFileWriter out(load_, load_backup_file(env_.config, k_));
        std::vector<JointLoad> entries = joints.entries();
        // The header comes from the joint table, not from the old file, and must be the first
        // thing appended.
        out.append(load_header_text(static_cast<int>(entries.size()), 1, 1, entries));
        loaded_ = read_point_file(point_, g_.nm()).value_or(std::vector<int>{});
        RecordStream stream(in, temperature_);
        MemberScreen ms(s_, g_, title(k_), temperature_, kModificationMemberScreen, loaded_);
        ms.addition_ok = false;
        ms.relative_positions = false;
        // These point to locals of this visit, so the methods that use them may run only while it
        // lasts.
        out_ = &out;
        stream_ = &stream;
        ms_ = &ms;
        // Counts groups, not records: a second record of a pair does not raise it.
        number_ = 0;
        draw_menu();
        for (;;) {
            int choice = ask_selection();
            if (choice == 1) {
                while (std::optional<StreamRecord> r = stream.next(loaded_, false)) show_group(*r);
                commit();
                return Visit::again;
            }
            if (choice == 2) {
                int member = ask_element();
                if (member == 0) continue;
                locate(member);
                commit();
                return Visit::again;
            }
            if (choice == 3) {
                while (std::optional<StreamRecord> r = stream.next(loaded_, true)) {
                    // Counting the copied groups lets the new ones go on from there: after three
                    // stored groups the first new one is number 4.
                    if (!r->second) ++number_;
                    copy(*r);
                }
                new_groups();
                return Visit::again;
            }
            // Leaving the case also needs the full copy: the new file so far holds only the
            // header, with any changed joint loads, and the commit would otherwise lose the member
            // records.
            copy_rest();
            commit();
            return choice == 4 ? Visit::next_case : Visit::end_run;
        }
    }

    // LOAD.BAK takes the place of LOAD.DAT together with the new list of loaded members; the
    // case's results go with them unless the loads come out as they were.
    void commit() {
        // The order matters. The writer is closed before the backup file is read back, and the
        // comparison with the old load file and member list is made before changes.commit()
        // replaces them.
        FileSet changes(env_.config);
        out_->close_into(changes);
        const std::string points = point_file_text(loaded_);
        const bool unchanged =
            holds(load_, read_file(load_backup_file(env_.config, k_))) && holds(point_, points);
        changes.replace(point_, points);
        if (!unchanged) drop_stale_results(changes, env_.config, k_);
        changes.commit();
    }

    // Writes rec in place of the record r that was read. A group left without members gets no
    // record, but the stream is still told, so that it knows what became of r.
    void write(const StreamRecord& r, const LoadGroupRecord& rec) {
        if (!rec.members.empty()) out_->append(load_record_text(rec, temperature_));
        stream_->handled(r, rec.members);
    }
    void copy(const StreamRecord& r) { write(r, r.record); }
    void copy_rest() {
        while (std::optional<StreamRecord> r = stream_->next(loaded_, false)) copy(*r);
    }

    // Copies records up to the group holding the member, shows that group and copies the rest.
    // show_group raises the counter itself, hence the step back: for the third group it goes to 3,
    // back to 2 and to 3 again. Second records are not shown here, since show_group fetches the
    // one belonging to its group.
    void locate(int member) {
        while (std::optional<StreamRecord> r = stream_->next(loaded_, false)) {
            // Member numbers in a record may carry a minus sign, so they are compared without it.
            bool holds = std::any_of(r->record.members.begin(), r->record.members.end(),
                                     [&](int e) { return std::abs(e) == member; });
            if (!r->second) ++number_;
            if (holds && !r->second) {
                --number_;
                show_group(*r);
                break;
            }
            copy(*r);
        }
        copy_rest();
    }

    // The kind of a group's loads follows its first member, whatever the stored flags say.
    void classify(LoadGroup& grp) const {
        // Needs at least one member. A vertical first member gives horizontal loads; a horizontal
        // or inclined one gives vertical loads, and an inclined group then gets its horizontal
        // part as a second record.
        grp.first_member = std::abs(grp.members.front());
        grp.first_class = direction_class(g_.member(grp.first_member).cos);
        set_kind(grp, grp.first_class == DirectionClass::vertical ? LoadKind::horizontal
                                                                  : LoadKind::vertical);
    }

    // Choices 1 and 2: a group as stored is shown, its loads and members may be changed, and
    // it is written back with its second record if it has one.
    void show_group(const StreamRecord& r) {
        if (r.second) {
            copy(r);  // the first record is gone (a leftover); nothing to show
            return;
        }
        LoadGroup grp;
        grp.number = ++number_;
        grp.members = r.record.members;
        grp.loads = LoadSlots::from_record(r.record);
        classify(grp);
        // The temperature case has no load kind, and its flags are taken from the record as stored
        // instead of from the first member's direction.
        if (temperature_) {
            grp.kind = LoadKind::none;
            grp.vertical_flag = r.record.vertical_flag;
            grp.horizontal_flag = r.record.horizontal_flag;
        }
        ms_->group = grp;
        ms_->draw();
        ms_->choose();
        // The screen edits its own copy of the group, so the result is read from ms_->group; the
        // local grp still holds the state before the changes.
        write(r, ms_->group.record(temperature_));
        if (temperature_) return;
        second_part(r);
    }

    // The horizontal-load record of a group of inclined members follows the first one. It is
    // taken from the file when there; a group whose first member has become inclined gets an
    // empty one, and one whose first member no longer is, or that was emptied, drops it.
    void second_part(const StreamRecord& first) {
        // Fetched before the decision, because a second record that is no longer wanted must also
        // be taken off the stream and reported as handled with no members.
        std::optional<StreamRecord> r = stream_->next_second();
        LoadGroup& grp = ms_->group;
        bool wanted = grp.kind == LoadKind::vertical && takes_two_records(grp.members, g_);
        if (!wanted) {
            if (r) stream_->handled(*r, {});
            return;
        }
        StreamRecord second = r ? *r : StreamRecord{{}, first.as_read, true};
        // The pair must name the same members. If the first part was cut from members 3 and 4 to
        // member 3 alone, the second is shown with just 3, whatever its stored record lists.
        second.record.members = grp.members;
        grp.loads = r ? LoadSlots::from_record(r->record) : LoadSlots{};
        set_kind(grp, LoadKind::horizontal);
        grp.horizontal_part = true;
        ms_->draw();
        ms_->choose();
        write(second, grp.record(false));
    }

    // Choice 3: new groups appended after the copied ones until "*" at the member prompt.
    void new_groups() {
        MemberScreen& ms = *ms_;
        // Switched on only for new groups; member_menu turns both settings off for the stored
        // ones.
        ms.addition_ok = true;
        ms.relative_positions = true;
        for (;;) {
            ms.group = LoadGroup{};
            ms.group.number = ++number_;
            ms.draw();
            int m =
                ms.ask_member([&](int c) { return c >= 1 && c <= g_.nm() && !listed(loaded_, c); });
            if (m == 0) {
                commit();
                return;
            }
            LoadGroup& grp = ms.group;
            grp.members = {m};
            loaded_.push_back(m);
            // Has to follow the assignment of members, since the kind is taken from the first of
            // them.
            classify(grp);
            if (temperature_) grp.kind = LoadKind::none;  // the flags keep the member's class
            ms.draw_group_lines();
            ms.enter_loads();
            ms.choose();
            if (grp.members.empty()) {
                // Gives the number back, so that the next group takes it and the numbering has no
                // gap.
                --number_;
                continue;
            }
            out_->append(load_record_text(grp.record(temperature_), temperature_));
            // In the temperature case one new group ends the visit; a further one is added by
            // choosing 3 again.
            if (temperature_) {
                commit();
                return;
            }
            // A group with horizontal loads, or one that needs no pair, is complete with the
            // record just written.
            if (grp.kind == LoadKind::horizontal || !takes_two_records(grp.members, g_)) continue;
            ms.enter_horizontal_part();
            out_->append(load_record_text(grp.record(false), false));
        }
    }

    Environment& env_;
    const Geometry& g_;
    Screen s_;
    int k_ = 1;
    bool temperature_ = false;
    ProjectFile load_, point_;
    // The loaded members as this visit sees them: read from the point file at its start, added to
    // by new_groups and written back by commit.
    std::vector<int> loaded_;
    // The visit of the member menu in progress.
    LoadFileWriter* out_ = nullptr;
    RecordStream* stream_ = nullptr;
    MemberScreen* ms_ = nullptr;
    // Number of the group last shown, copied or begun in this visit.
    int number_ = 0;
};

}  // namespace

// The frame is read before the session is built; if that fails, the menu follows and no case file
// has been opened.
ProgramName load_modification(Environment& env) {
    return run_on_frame<LoadModification>(env, kEditor);
}

}  // namespace kaldex::loads
