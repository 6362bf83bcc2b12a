/*
 * Runs the form for the design data of the envelopes. The record is read once into a local copy,
 * each field is edited in that copy, and the record is written only after the user confirms the
 * whole form. design_data_entered is the test other screens use to tell whether the strengths have
 * been filled in.
 */
#include "menu/design_data.h"

#include <string>

#include "common/screen_row.h"
#include "menu/menu_screen.h"

namespace kaldex::menu {

namespace {

constexpr int kLabelColumn = 8;
constexpr int kFieldColumn = 50;

std::string prefix(const std::string& label) {
    std::string p(static_cast<std::size_t>(kLabelColumn - 1), ' ');
    p += label + " ";
    // Dots fill the label to 46 characters and the separator adds three, so the value starts at
    // column 50. A label already that long gets no dots and pushes its field to the right.
    if (static_cast<int>(p.size()) < kFieldColumn - 4) {
        p.append(static_cast<std::size_t>(kFieldColumn - 4) - p.size(), '.');
    }
    return p + " : ";
}

std::string shown_mode(char mode) {
    return std::string(1, mode) + " ";
}

char edit_mode(Screen& s, const std::string& row, char mode) {
    for (;;) {
        s.text(row);
        FieldInput in = edit_shown(s, row, shown_mode(mode), 1, FieldKind::text);
        s.cursor_up(1);
        // Enter keeps the current letter, but that letter is tested too: if it is neither E nor D,
        // Enter rings the bell and the row is asked again.
        char typed = in.empty() ? mode : in.text[0];
        if (typed != 'E' && typed != 'D') {
            s.bell();
            continue;
        }
        mode = typed;
        s.line(row + shown_mode(mode));
        return mode;
    }
}

}  // namespace

bool design_data_entered(const EnvelopeData& d) {
    return d.fc > 0 && d.fy > 0;
}

void edit_design_data(Screen& s) {
    const Config& cfg = s.config();
    EnvelopeData d = read_envelope_data(cfg);
    const std::string stress =
        std::string(" [") + cfg.force_unit() + "/" + cfg.section_unit() + "2]";
    const std::string dim = std::string(" [") + cfg.section_unit() + "]";
    // Zero fails this test, in step with design_data_entered, which takes a zero strength as not
    // entered.
    auto strength = [](double v) { return v > 0 && v < 1e6; };
    // The copy lives outside the loop, so answering N brings the form back with the values just
    // typed, not those on file.
    for (;;) {
        banner(s, "*** DESIGN DATA OF THE ENVELOPES ***");
        project_block(s);
        d.fc = edit_value(s, prefix("Concrete Strength f'c" + stress), d.fc, 8, strength);
        d.fy = edit_value(s, prefix("Steel Yield Strength fy" + stress), d.fy, 8, strength);
        d.cover = edit_value(s, prefix("Cover to the Steel Centroid" + dim), d.cover, 6,
                             [](double v) { return v > 0 && v < 1000; });
        d.limit_angle = edit_value(s, prefix("Limit Angle of the Beams [degrees]"), d.limit_angle,
                                   6, [](double v) { return v >= 0 && v <= 90; });
        d.mode = edit_mode(s, prefix("Mode (E: Envelopes, D: Also Design)"), d.mode);
        s.newline();
        s.line_at(kLabelColumn, "Members sloping no more than the limit angle are taken as beams;");
        s.line_at(kLabelColumn,
                  "mode E prints the envelopes only, mode D designs the sections too.");
        s.newline();
        if (s.all_right(kLabelColumn) == 'Y') break;
    }
    write_envelope_data(cfg, d);
}

}  // namespace kaldex::menu
