#pragma once
// A two-bay gable frame with a mezzanine, analysed in a temporary project folder: the frame on
// which labels at shared joints go wrong. Columns at X = 0, 10 and 20 m, 6 m to the eaves and
// the valley, ridges 8 m high at X = 5 and 15, a mezzanine beam at 3 m from the left column
// into the middle column at mid height; fixed bases. Ten members:
//   1 (1-2) and 2 (2-3) the left column, 3 to 6 the rafters (3-4, 4-5, 5-6, 6-7), 7 (7-8) the
//   right column from the eaves down, 8 (9-10) and 9 (10-5) the middle column, 10 (2-10) the
//   mezzanine.
// Sections: columns 30 × 60 cm, rafters 30 × 50 cm, mezzanine 25 × 50 cm; E 250000 kg/cm².
// DEAD 2000 kgf/m per horizontal m on the four rafters; LIVE 1500 kgf/m on the mezzanine and
// 3000 kgf at its middle; WIND 800 kgf in +X at the left eaves and 400 kgf at the right eaves.
// Combinations C1 = 1.4 DEAD + 1.7 LIVE, C2 = 1.05 DEAD + 1.275 LIVE + 1.275 WIND,
// C3 = 0.9 DEAD + 1.3 WIND; design data f'c 210, fy 4200, cover 5 cm, limit angle 25°, so the
// rafters and the mezzanine are the beams; the load integration has run (EQUIV.DAT).
#include <filesystem>

#include "common/config.h"

namespace kaldex::drawings::test {

class GableProject {
  public:
    GableProject();  // written, analysed and integrated
    ~GableProject();
    GableProject(const GableProject&) = delete;
    GableProject& operator=(const GableProject&) = delete;
    const Config& config() const { return cfg_; }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    Config cfg_;
};

}  // namespace kaldex::drawings::test
