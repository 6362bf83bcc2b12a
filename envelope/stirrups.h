#pragma once
// Shear design at a station: stirrups of bars # 3 and # 4, with more legs when the spacing
// would come out below 8 cm, the spacing limits, and the closer spacing of seismic end zones.
#include <string>

#include "envelope/section_design.h"

namespace kaldex::envelope {

struct StirrupTexts {
    std::string bar3, bar4;  // five characters each: " 2@25", "INSUF" or " N.R "
};

struct StirrupStation {
    float shear = 0;          // Vmax, kg
    float position = 0;       // x(s) from end J, m
    float length = 0;         // member length, m
    float largest_steel = 0;  // the largest of As+, As- and Asmin, cm²
};

// `section_factor` turns centimetres into the printed unit (1, or 2.54 for inches).
StirrupTexts stirrups(const StirrupStation& at, const SectionSize& sec, const DesignMaterial& m,
                      float section_factor);

}  // namespace kaldex::envelope
