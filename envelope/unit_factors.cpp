/*
 * Picks the struct's own defaults or a positional list, whose order must match UnitFactors'
 * fields.
 */
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

UnitFactors unit_factors(const Config& cfg) {
    if (cfg.metric()) return {};
    return {0.3048f, 1.48818f, 0.4536f, 2.54f, 0.0703f, 6.4516f};
}

}  // namespace kaldex::envelope
