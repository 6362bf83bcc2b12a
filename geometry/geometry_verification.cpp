/*
 * Reads the stored frame, runs a fixed series of checks on it, lists what each one finds and
 * leaves a single pass or fail value in the program's record file. The checks only return lists of
 * numbers; Listing turns them into error lines or an OK line, paces the screen and remembers
 * whether anything failed. That memory decides both the record and whether the user is asked to
 * pause before the menu.
 */
#include "geometry_verification.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/frame_checks.h"
#include "common/geometry.h"
#include "common/numfmt.h"
#include "common/project_files.h"
#include "common/screen.h"
#include "star_pause.h"

namespace kaldex::geometry {

namespace {

constexpr int kMessageColumn = 11;
constexpr int kGroupsPerScreen = 10;
constexpr int kOkHoldSteps = 5;  // short waits of the console

// The listing: error groups with a pause after every ten, and the flag for record 81.
struct Listing {
    Screen& s;
    // Back to zero at each pause within the list. Since a new error line follows that pause at
    // once, the value is zero at the end only if no error was found.
    int groups_since_pause = 0;
    bool errors = false;

    // Starts an error line ("ERROR -->" and the text at column 11, no line end).
    void begin_error(const std::string& text) {
        // The pause waits for the eleventh error instead of following the tenth. A list of exactly
        // ten therefore stops once, at the final pause, and not twice in a row.
        if (groups_since_pause >= kGroupsPerScreen) {
            groups_since_pause = 0;
            star_pause(s);
        }
        s.at(1, "ERROR -->");
        s.at(kMessageColumn, text);
    }
    // Completes the line opened by begin_error and is the place where an error is counted, so the
    // two must be called as a pair.
    void end_error(const std::string& tail) {
        s.line(tail);
        ++groups_since_pause;
        errors = true;
    }
    void passed(const char* text) { s.line_at(kMessageColumn, text); }

    // Writes one line for each group, its numbers joined by slashes, so joints 3, 7 and 9 at one
    // point make one error and not three. Groups must not be empty, because the first number is
    // read unchecked.
    void groups(const std::vector<std::vector<int>>& found, const char* head, const char* tail,
                const char* ok) {
        for (const std::vector<int>& group : found) {
            begin_error(head + free_int(group.front()));
            for (std::size_t k = 1; k < group.size(); ++k) s.text("/" + free_int(group[k]));
            end_error(tail);
        }
        if (found.empty()) passed(ok);
    }
    void joints(const std::vector<int>& found, const char* tail, const char* ok) {
        for (int j : found) {
            begin_error("Joint (" + free_int(j));
            end_error(tail);
        }
        if (found.empty()) passed(ok);
    }
};

void banner(Screen& s) {
    title_banner(s, {.rule_length = 79,
                     .title_column = 10,
                     .title = "*** GEOMETRY DATA VERIFICATION OF PLANE FRAMED STRUCTURES ***",
                     .banner_column = 11,
                     .line_after_erase = true});
}

}  // namespace

ProgramName geometry_verification(Environment& env) {
    Screen s(env.console, env.config);
    banner(s);
    Geometry g;
    try {
        g = read_geometry(geometry_file(env.config));
    } catch (const DataError& e) {
        // Returns before the record is written, so the result of the last completed check stays as
        // it was.
        report_unreadable_geometry(s, e.what(), 28);
        return programs::kMenu;
    }
    s.newline(3);

    Listing out{s};
    if (auto wide = too_wide_member(g)) {
        out.begin_error("The Difference between the ENDS of Member " + free_int(wide->member) +
                        " is " + free_int(wide->difference));
        out.end_error("");
        out.groups_since_pause = 1;
    }
    out.groups(superimposed_joints(g), "Joints (", ") have de Same Coordinates.",
               "Check of Superimposed Joints -----------------------> OK.");
    // Worked out once and used by the next two checks, for joints without members and for
    // superfluous releases.
    std::vector<int> counts = member_ends_per_joint(g);
    out.joints(joints_without_members(counts), ") Recieves |NO| Member.",
               "Check of ALL Joints Recieving Member(s) ------------> OK.");
    out.joints(superfluous_releases(g, counts), ") Recieves Member with Superfluous Release.",
               "Check of Superfluous Release(s) --------------------> OK.");
    out.groups(superimposed_members(g), "Members (", ") have the Same Ends.",
               "Check of Superimposed Members ----------------------> OK.");
    const bool paused = out.groups_since_pause > 0;
    if (paused) star_pause(s);

    // Written on success too, so a zero replaces the 1 left by an earlier faulty geometry.
    env.file.write_record(record::kGeometryErrors, small_int_record(out.errors ? 1 : 0));
    s.newline(5);
    s.line_at(28, "*** ACCESSING MENU ***");
    // Without a pause the four "OK." lines would vanish under the menu at once; hold them a
    // moment so that the engineer sees the verdict.
    if (!paused) {
        for (int k = 0; k < kOkHoldSteps; ++k) s.pause_briefly();
    }
    return programs::kMenu;
}

}  // namespace kaldex::geometry
