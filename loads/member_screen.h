#pragma once
// The member screen of the load programs: the group head, the member box, the load display,
// the entry of the loads and the choices after them (continue, modify, add, eliminate).
#include <functional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/geometry.h"
#include "common/screen.h"
#include "loads/load_slots.h"

namespace kaldex::loads {

// What differs between the member screens of KALDEXLI and KALDEXLM.
struct MemberScreenStyle {
    int title_column;
    const char* members_suffix;  // after the count of loaded members
    int p_head_column;
    const char* p_head;
    int p_rule_column;
    const char* p_rule;
    int p_column;
    int row_end;  // rows of the load table are blanked to this column
    const char* eliminate_load_prompt;
    int modify_column;
    int four_option_column;
    bool reset_relative_end;  // a relative end beyond Lp shows Lp again
};
extern const MemberScreenStyle kInputMemberScreen, kModificationMemberScreen;

class MemberScreen {
  public:
    MemberScreen(Screen& s, const Geometry& g, const std::string& title, bool temperature,
                 const MemberScreenStyle& style, std::vector<int>& loaded);

    LoadGroup group;                 // the group on the screen
    bool addition_ok = true;         // "<ADDITION OK.>" in front of the load counts
    bool relative_positions = true;  // a "+" in a position makes it relative

    void draw();              // the whole screen, load rows included
    void draw_group_lines();  // group head, member box and the heading lines of the loads
    void draw_load_rows();
    // The member prompt of a new group: 0 for "*", else a member `acceptable` takes.
    int ask_member(const std::function<bool(int)>& acceptable);
    void enter_loads();
    // The choices after the loads, until "continue".
    void choose();
    // The horizontal-load part of a group of inclined members, once its vertical part is
    // written: the same members without loads, entered and chosen on as a new group is.
    void enter_horizontal_part();

  private:
    int top() const { return temperature_ ? 2 : 1; }
    int head_row() const { return top() + 3; }
    int box_row() const { return top() + 5; }
    int counts_row() const { return 8; }
    int elimination_row() const { return 9; }
    int table_head_row() const { return 10; }
    int load_row(int k) const { return 11 + k; }
    int thermal_row() const { return 11; }
    int dash_row() const { return temperature_ ? 17 : 22; }
    int prompt_row() const { return temperature_ ? 18 : 23; }

    void draw_head();
    void draw_box();
    void draw_load_heading();
    std::string counts_line() const;
    std::string thermal_line() const;
    std::string load_line(int k, const DistributedLoad* d = nullptr,
                          const PointLoad* p = nullptr) const;

    void enter_thermal();
    void enter_count(bool distributed, float lp);
    int ask_load_to_eliminate(int count);
    void enter_distributed(int k, float lp);
    void enter_point(int k, float lp);
    int ask_choice(bool two_option);
    void member_changes(int column, const char* prompt, int width,
                        const std::function<bool(int)>& change);
    void add_members();
    void eliminate_members();
    bool may_join(int member) const;

    Screen& s_;
    const Geometry& g_;
    std::string title_;
    bool temperature_;
    const MemberScreenStyle& style_;
    std::vector<int>& loaded_;
    int last_member_ = 0;
};

}  // namespace kaldex::loads
