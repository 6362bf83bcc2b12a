/*
 * Loads the load combinations, shows them page by page and saves the corrected ones.
 * edit_combinations keeps a working copy beside the values first read; edit_row changes the copy,
 * and the comparison of the two decides whether a confirmed page is written. The row helpers build
 * the same text for the page and for the field editor, so an edited row stays aligned with its
 * neighbours. Screen rows are computed from fixed constants, so the heading printed by show_page
 * must keep its height.
 */
#include "menu/combinations.h"

#include <cmath>
#include <string>

#include "common/files.h"
#include "common/screen_row.h"
#include "menu/menu_screen.h"

namespace kaldex::menu {

namespace {

constexpr int kPage = 10;
constexpr int kFirstRow = 11;  // screen row of the first combination of a page
// Row 22: ten combinations fill rows 11 to 20, and the newline that ends show_page leaves row 21
// empty.
constexpr int kConfirmRow = kFirstRow + kPage + 1;
constexpr int kFactorColumn = 12;
constexpr int kFactorStep = 9;
constexpr int kFactorWidth = 6;
constexpr int kConfirmColumn = 8;
constexpr int kPromptColumn = 40;
constexpr const char* kRowPrompt = "COMBINATION # :";

// Factor 0 starts at column 12 and factor 5 at column 57.
int column_of(int k) {
    return kFactorColumn + kFactorStep * k;
}

// The row from column 1 up to factor k (k = 6: the whole row).
std::string row_text(int n, const EnvelopeRecord& f, int upto) {
    std::string t = "    ";
    std::string num = std::to_string(n);
    t += std::string(3 - num.size(), ' ') + num;
    for (int k = 0; k < upto; ++k) {
        // Resizing to one character less than the column makes the next append start exactly
        // there, so factor 0 follows 11 characters.
        t.resize(static_cast<std::size_t>(column_of(k) - 1), ' ');
        t += shown_value(f[static_cast<std::size_t>(k)], kFactorWidth);
    }
    if (upto < kCases) t.resize(static_cast<std::size_t>(column_of(upto) - 1), ' ');
    return t;
}

// The row after the field of factor k.
std::string rest_after(int n, const EnvelopeRecord& f, int k) {
    std::string whole = row_text(n, f, kCases);
    // The text before factor k plus its shown value gives the offset where the rest begins; after
    // the last factor nothing remains.
    std::size_t from =
        row_text(n, f, k).size() + shown_value(f[static_cast<std::size_t>(k)], kFactorWidth).size();
    return from < whole.size() ? whole.substr(from) : "";
}

void show_page(Screen& s, const Combinations& c, int first) {
    banner(s, "*** LOAD COMBINATIONS OF THE ENVELOPES ***");
    project_block(s);
    s.line_at(kConfirmColumn, "Six load factors per combination; a row of zeros is not used.");
    std::string head = "  COMB.";
    for (int k = 0; k < kCases; ++k) {
        head.resize(static_cast<std::size_t>(column_of(k)), ' ');
        head += kCaseCodes[k + 1];
    }
    s.line(head);
    s.line("  " + std::string(62, '-'));
    for (int n = first; n < first + kPage; ++n) {
        s.line(row_text(n, c[static_cast<std::size_t>(n - 1)], kCases));
    }
    s.newline();
}

void edit_row(Screen& s, int n, EnvelopeRecord& f) {
    // Negative factors are accepted; only the magnitude is limited, to below 100.
    auto factor = [](double v) { return std::fabs(v) < 100; };
    for (int k = 0; k < kCases; ++k) {
        // Each edit leaves the cursor on the line below, so the next factor must first step back
        // up to the same row.
        if (k > 0) s.cursor_up(1);
        std::size_t i = static_cast<std::size_t>(k);
        f[i] = edit_value(s, row_text(n, f, k), f[i], kFactorWidth, factor, rest_after(n, f, k));
    }
}

// After "N": the number of the combination to correct, which must be on the page.
int ask_row(Screen& s, int first) {
    for (;;) {
        // The first pass prints the prompt and blanks an earlier number; the second prints it
        // again to leave the cursor at the start of the field.
        s.at(kConfirmColumn, "All Right (Y/N) : N");
        s.at(kPromptColumn, kRowPrompt);
        s.blanks(4);
        s.newline();
        s.cursor_up(1);
        s.at(kConfirmColumn, "All Right (Y/N) : N");
        s.at(kPromptColumn, std::string(kRowPrompt) + " ");
        FieldInput in = s.field(2);
        int n = in.whole();
        s.cursor_up(1);
        // The caller uses n as an array index and a screen row, so a number off the page is
        // refused: on page 11 to 20, entering 7 rings the bell and asks again.
        if (!in.empty() && n >= first && n < first + kPage) return n;
        s.bell();
    }
}

}  // namespace

Combinations read_combinations(const Config& cfg) {
    Combinations c{};
    for (int n = 1; n <= kCombinations; ++n) {
        // Record 1 holds the design data, so combination n is in record n + 1.
        c[static_cast<std::size_t>(n - 1)] = read_envelope_record(cfg, n + 1);
    }
    return c;
}

bool in_use(const EnvelopeRecord& factors) {
    for (float f : factors) {
        // The comparison with zero is exact, so even a tiny or negative factor puts the
        // combination in use.
        if (f != 0) return true;
    }
    return false;
}

void edit_combinations(Screen& s) {
    const Config& cfg = s.config();
    const Combinations stored = read_combinations(cfg);
    Combinations c = stored;
    for (int first = 1; first <= kCombinations; first += kPage) {
        show_page(s, c, first);
        for (;;) {
            s.move_to(kConfirmRow, 1);
            s.blanks(78);  // what a correction left on the line
            s.text("\r");
            if (s.all_right(kConfirmColumn) == 'Y') break;
            s.cursor_up(1);
            int n = ask_row(s, first);
            // Combination 13 on the page that starts at 11 is corrected on screen row 13.
            s.move_to(kFirstRow + n - first, 1);
            edit_row(s, n, c[static_cast<std::size_t>(n - 1)]);
        }
        // A confirmed page is saved as a whole: every combination of it, in one step.
        bool changed = false;
        std::vector<EnvelopeRecord> page;
        for (int n = first; n < first + kPage; ++n) {
            std::size_t i = static_cast<std::size_t>(n - 1);
            changed = changed || c[i] != stored[i];
            page.push_back(c[i]);
        }
        // An unchanged page is not written. The page starting at combination 11 goes to records 12
        // to 21, and earlier pages stay saved whatever happens on later ones.
        if (changed) write_envelope_records(cfg, first + 1, page);
    }
}

}  // namespace kaldex::menu
