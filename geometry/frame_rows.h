#pragma once
// Table rows that the input and the modification screens share: restrained joints, section
// types, members and pinned members, each at the same columns in both programs. A row entered
// `with_defaults` shows its stored values and keeps them on Enter; without, every field must be
// typed.
#include <vector>

#include "common/geometry.h"
#include "common/screen.h"

namespace kaldex::geometry {

// Restraint row k (from 1): order number at `order_column`, joint at 27, codes at 40, 53, 66.
// The joint lies in 1..nj and is held by no other row.
void show_restraint_row(Screen& s, const std::vector<Restraint>& rows, int k, int order_column);
void enter_restraint_row(Screen& s, std::vector<Restraint>& rows, int k, int nj, int order_column,
                         bool with_defaults);

// Section row t: type number at 15, the two values (B and H, or I and A) at 37 and 60, each
// greater than 0.
void show_section_row(Screen& s, int t, float first, float second);
void enter_section_row(Screen& s, int t, float& first, float& second, bool with_defaults);

// Member row m: number at `number_column`, JJ at 29, JK at 46, section type at 64. With
// `propose`, a new member is proposed from the one before it (member 0 runs from joint 0 to
// joint 1 with type 1): JJ = its JK, JK = JJ + its JK - its JJ, the same type.
struct MemberRowRules {
    int number_column = 13;
    int nj = 0;
    int section_types = 0;
    bool propose = false;
    bool with_defaults = false;
};
void show_member_row(Screen& s, const std::vector<Member>& members, int m, int number_column);
void enter_member_row(Screen& s, std::vector<Member>& members, int m, const MemberRowRules& rules);

// Pinned-member row k: order number at 2, member at 17 (1..NM, held by no other row), its ends
// "JJ / JK" at 29, 34 and 35, release flags at 51 and 71.
void show_pinned_row(Screen& s, const std::vector<PinnedMember>& rows,
                     const std::vector<Member>& members, int k);
void enter_pinned_row(Screen& s, std::vector<PinnedMember>& rows,
                      const std::vector<Member>& members, int k, bool with_defaults);

}  // namespace kaldex::geometry
