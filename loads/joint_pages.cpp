/*
 * Enters and checks joint loads on screen pages of ten entries. JointLoadTable holds the forces by
 * joint number and, in `order`, the joint of each order number. JointPages::run draws a page, asks
 * for the new entries through edit_entry, then lets confirm_page correct single entries until the
 * page is accepted. Edits go straight into the caller's table. Vertical forces are stored with the
 * opposite sign to the one shown, and change sign only on their way to and from the screen.
 */
#include "loads/joint_pages.h"

#include <algorithm>
#include <array>

#include "common/frame_checks.h"
#include "common/numfmt.h"
#include "common/screen_row.h"

namespace kaldex::loads {

// One slot more than there are joints, so that a joint number is its own index; slot 0 belongs to
// no joint.
JointLoadTable::JointLoadTable(int nj)
    : h(static_cast<std::size_t>(nj + 1), 0.0f),
      v(static_cast<std::size_t>(nj + 1), 0.0f),
      m(static_cast<std::size_t>(nj + 1), 0.0f) {}

// Joint numbers must lie within the table, as they are not checked here. Forces of joints that are
// not listed stay as they were; if a joint is listed twice, its last forces count.
void JointLoadTable::assign(const std::vector<JointLoad>& entries) {
    order.clear();
    for (const JointLoad& j : entries) {
        order.push_back(j.joint);
        h[static_cast<std::size_t>(j.joint)] = j.h;
        v[static_cast<std::size_t>(j.joint)] = j.v;
        m[static_cast<std::size_t>(j.joint)] = j.m;
    }
}

// Keeps the sequence of the order numbers, not that of the joints.
std::vector<JointLoad> JointLoadTable::entries() const {
    std::vector<JointLoad> out;
    for (int j : order) {
        auto i = static_cast<std::size_t>(j);
        out.push_back({j, h[i], v[i], m[i]});
    }
    return out;
}

// `k` counts from 1 and is the entry being edited, which may keep its own joint. With order {4,
// 7}, joint 7 is free for k = 2 but taken for k = 1.
bool JointLoadTable::listed_elsewhere(int joint, int k) const {
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i] == joint && static_cast<int>(i) + 1 != k) return true;
    }
    return false;
}

// A zero keeps its plain form either way.
float shown_vertical(float stored) {
    // A stored -12.5 shows as 12.5. Negating 0 would give a negative zero, which can print with a
    // minus sign.
    return stored == 0 ? 0.0f : -stored;
}
float stored_vertical(float entered) {
    return entered == 0 ? 0.0f : -entered;
}

namespace {

constexpr int kFirstEntryRow = 8;
constexpr int kJointColumn = 12, kHColumn = 25, kVColumn = 47, kMColumn = 67;

// What differs between entering and checking, so that one class serves both.
struct PageStyle {
    const char* heading;  // the page title without the case title
    int heading_column;
    bool blank_before_rule;
    int confirm_column, order_prompt_column;
    bool input;  // KALDEXLI: a new joint starts from the forces of the order number before
};

constexpr PageStyle kInputPages{
    "*** 'KALDEX' - JOINT LOADS DATA INPUT - CASE : ", 7, false, 13, 54, true};
constexpr PageStyle kVerificationPages{
    "*** 'KALDEX' - VERIFICATION OF JOINT LOADS - CASE : ", 4, true, 15, 53, false};

// Holds references to the screen, table, style and configuration, so it must not outlive them.
class JointPages {
  public:
    JointPages(Screen& s, JointLoadTable& t, const PageStyle& style, const std::string& title,
               const Config& cfg)
        : s_(s), t_(t), style_(style), title_(title), cfg_(cfg) {}

    // Order numbers above `former` are new entries.
    void run(int former, int nlj) {
        // New entries get joint 0, meaning none yet; a smaller nlj drops the entries at the end.
        t_.order.resize(static_cast<std::size_t>(nlj), 0);
        // 23 entries make the pages 1-10, 11-20 and 21-23.
        for (first_ = 1; first_ <= nlj; first_ += 10) {
            int last = std::min(first_ + 9, nlj);
            heading();
            // Checking lists the whole page first; entry shows each row as it comes.
            if (!style_.input) {
                for (int k = first_; k <= last; ++k) print_row(s_, row_of(k), entry_row(k).text());
            }
            // With former = 12 and nlj = 15 the first page asks for nothing and the second starts
            // at entry 13.
            for (int k = std::max(first_, former + 1); k <= last; ++k) edit_entry(k, true);
            confirm_page(last);
        }
    }

  private:
    // Each page starts again at the first row: entry 11 on the page that begins with 11 is on row
    // 8.
    int row_of(int k) const { return kFirstEntryRow + k - first_; }

    void heading() {
        title_banner(s_, {.rule_length = 78,
                          .title_column = style_.heading_column,
                          .title = style_.heading + title_ + "  ***"});
        s_.newline(2);
        std::string force = cfg_.force_unit();
        Row heads;
        heads.at(1, "ORDER #").at(10, "JOINT #").at(19, "Horizontal Force [" + force + "]");
        heads.at(43, "Vertical Force [" + force + "]");
        heads.at(65, "Moment [" + force + "-" + cfg_.length_unit() + "]");
        s_.line(heads.text());
        Row lines;
        lines.at(1, "=======").at(10, "=======").at(19, "=====================");
        lines.at(43, "===================").at(65, "==============");
        s_.line(lines.text());
    }

    // An entry without a joint yet shows its order number only.
    Row entry_row(int k, int joint = -1) const {
        // -1 takes the joint from the table, while 0 asks for a row with the order number only.
        if (joint < 0) joint = t_.order[static_cast<std::size_t>(k - 1)];
        Row r;
        r.at(3, free_int(k));
        if (joint > 0) {
            auto j = static_cast<std::size_t>(joint);
            r.at(kJointColumn, free_int(joint)).at(kHColumn, free_single(t_.h[j]));
            r.at(kVColumn, free_single(shown_vertical(t_.v[j]))).at(kMColumn, free_single(t_.m[j]));
        }
        // Padding wipes what a longer earlier text left on the row.
        return Row(r.padded(78));
    }

    void edit_entry(int k, bool fresh) {
        const int row = row_of(k);
        const int stored = t_.order[static_cast<std::size_t>(k - 1)];
        int joint = stored;
        // The joint number: a new entry must have one typed; 0 is never a joint.
        for (;;) {
            Row line = entry_row(k, fresh ? 0 : stored);
            FieldInput in =
                edit_field(s_, row, line, kJointColumn, joint > 0 ? free_int(joint) : "", 3);
            // An empty entry keeps the number on offer. After a refusal that is the refused
            // number, so Enter alone rings the bell again.
            if (!in.empty()) joint = in.whole();
            if (numbered(joint, t_.nj()) && !t_.listed_elsewhere(joint, k)) break;
            s_.bell();
        }
        auto j = static_cast<std::size_t>(joint);
        if (fresh) {
            // Read from the table, not from last_, since corrections on the page before may have
            // left another entry's forces there. Entry 11 thus starts from entry 10 even if entry
            // 3 was corrected last.
            if (style_.input && k > 1) {
                auto before = static_cast<std::size_t>(t_.order[static_cast<std::size_t>(k - 2)]);
                last_ = {t_.h[before], t_.v[before], t_.m[before]};
            }
            // The first entry has none before it, so it starts from what the table already holds
            // for its joint.
            if (style_.input && k == 1) last_ = {t_.h[j], t_.v[j], t_.m[j]};
            // When checking, last_ is still that of the entry edited last, or zeros if there was
            // none.
            t_.h[j] = last_[0];
            t_.v[j] = last_[1];
            t_.m[j] = last_[2];
        }
        // Must come before the forces are edited, because edit_force redraws the row from the
        // table and finds the joint through `order`.
        t_.order[static_cast<std::size_t>(k - 1)] = joint;
        edit_force(k, kHColumn, t_.h[j], false);
        edit_force(k, kVColumn, t_.v[j], true);
        edit_force(k, kMColumn, t_.m[j], false);
        last_ = {t_.h[j], t_.v[j], t_.m[j]};
        last_order_ = k;
        print_row(s_, row, entry_row(k).text());
    }

    // `value` refers to a slot of the table, so an accepted number is stored at once.
    void edit_force(int k, int column, float& value, bool vertical) {
        float shown = vertical ? shown_vertical(value) : value;
        FieldInput in = edit_field(s_, row_of(k), entry_row(k), column, free_single(shown), 8);
        // Nothing typed leaves the stored value exactly as it was, not rounded through its
        // displayed text.
        if (in.empty()) return;
        auto entered = static_cast<float>(in.value);
        value = vertical ? stored_vertical(entered) : entered;
    }

    void confirm_page(int last) {
        const int n = last - first_ + 1;
        // A full page of ten puts the rule on row 18 and the question on row 20 when entering, on
        // 19 and 21 when checking.
        int rule_row = kFirstEntryRow + n + (style_.blank_before_rule ? 1 : 0);
        const int confirm_row = rule_row + 2;
        print_row(s_, rule_row, std::string(78, '_'));
        // An empty order number thus means the last entry of the page at first, and after a
        // correction the entry just edited.
        last_order_ = last;
        for (;;) {
            clear_row(s_, confirm_row);
            s_.move_to(confirm_row, 1);
            if (s_.all_right(style_.confirm_column) == 'Y') return;
            int k = first_;
            // With a single entry there is nothing to choose.
            if (n > 1) k = ask_order(confirm_row, last);
            edit_entry(k, false);
        }
    }

    int ask_order(int confirm_row, int last) {
        Row line;
        // Repeats the question with its answer N, since edit_field is given the whole row.
        line.at(style_.confirm_column, "All Right (Y/N) : N")
            .at(style_.order_prompt_column, "ORDER # :");
        // The prompt has 9 characters, and one space follows it.
        const int column = style_.order_prompt_column + 10;
        for (;;) {
            FieldInput in = edit_field(s_, confirm_row, line, column, "", 3);
            int k = in.empty() ? last_order_ : in.whole();
            // Only entries on the page in view can be corrected.
            if (k >= first_ && k <= last) return k;
            s_.bell();
        }
    }

    Screen& s_;
    JointLoadTable& t_;
    const PageStyle& style_;
    std::string title_;
    const Config& cfg_;
    int first_ = 1;
    int last_order_ = 0;
    std::array<float, 3> last_{0.0f, 0.0f, 0.0f};  // stored signs
};

}  // namespace

void enter_joint_loads(Screen& s, JointLoadTable& t, int nlj, const std::string& title,
                       const Config& cfg) {
    // Only the order is cleared. The forces stay in the table, and the first entry takes its
    // starting values from them.
    t.order.clear();
    JointPages(s, t, kInputPages, title, cfg).run(0, nlj);
}

void verify_joint_loads(Screen& s, JointLoadTable& t, int former, int nlj, const std::string& title,
                        const Config& cfg) {
    // The order is kept here, so entries up to `former` are listed as they are and only those
    // above it are asked for.
    JointPages(s, t, kVerificationPages, title, cfg).run(former, nlj);
}

}  // namespace kaldex::loads
