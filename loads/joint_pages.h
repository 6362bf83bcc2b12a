#pragma once
// The joint loads of a case and their entry in pages of ten order numbers: KALDEXLI enters
// them all, KALDEXLM lists the stored ones for checking and has the added ones filled in.
#include <string>
#include <vector>

#include "common/config.h"
#include "common/loads.h"
#include "common/screen.h"

namespace kaldex::loads {

struct JointLoadTable {
    explicit JointLoadTable(int nj);
    std::vector<int> order;      // joint number of order number k at index k-1
    std::vector<float> h, v, m;  // by joint number (index 0 unused); v in the stored sign

    void assign(const std::vector<JointLoad>& entries);
    std::vector<JointLoad> entries() const;
    // Is the joint listed under an order number other than k?
    bool listed_elsewhere(int joint, int k) const;
    int nj() const { return static_cast<int>(h.size()) - 1; }
};

// The vertical force is shown and entered with the opposite sign to the stored one.
float shown_vertical(float stored);
float stored_vertical(float entered);

// KALDEXLI: order numbers 1..nlj are entered from scratch; each new joint starts from the
// forces of the joint before it.
void enter_joint_loads(Screen& s, JointLoadTable& t, int nlj, const std::string& title,
                       const Config& cfg);
// KALDEXLM: order numbers 1..nlj are listed; those above `former` are new and are filled in,
// starting from the forces last entered or edited in the case.
void verify_joint_loads(Screen& s, JointLoadTable& t, int former, int nlj, const std::string& title,
                        const Config& cfg);

}  // namespace kaldex::loads
