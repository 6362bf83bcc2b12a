#pragma once
// Factors that turn a project's English units into the metric units both envelope programs
// work in (all 1 for a metric project).
#include "common/config.h"

namespace kaldex::envelope {

struct UnitFactors {
    float length = 1;     // ft -> m (lengths, coordinates, load positions)
    float intensity = 1;  // lb/ft -> kg/m
    float force = 1;      // lb -> kg
    float section = 1;    // in -> cm (section sizes, cover, stirrup spacing)
    float stress = 1;     // psi -> kg/cm2
    float area = 1;       // in2 -> cm2
};

UnitFactors unit_factors(const Config& cfg);

}  // namespace kaldex::envelope
