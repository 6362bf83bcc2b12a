#pragma once
// Flexural design of a rectangular reinforced-concrete section by ultimate-strength rules, in
// kilograms and centimetres: tension steel, compression steel when the moment exceeds what the
// section carries at the steel ratio limit, minimum steel and the nominal shear stress.
#include <optional>
#include <string>

namespace kaldex::envelope {

// Design data of the run, in kg/cm² and cm.
struct DesignMaterial {
    float fc = 0, fy = 0, cover = 0;  // f'c, fy, d' (cover to the steel centroid)
    int seismic_flag = 0;             // the SISM case flag as rounded
    bool seismic() const { return seismic_flag != 0; }
    bool seismic_one() const { return seismic_flag == 1; }
};

// Constants that follow from the design data once per run.
struct DesignConstants {
    float beta1 = 0, rho_max = 0, q = 0, r = 0, kb = 0;
};
float beta1(float fc);
DesignConstants design_constants(const DesignMaterial& m);

struct SectionSize {
    float b = 0, d = 0;  // width and effective depth, cm
};

// Why a member's section cannot be designed with these data (a marker for the report), or
// nothing when it can.
std::optional<std::string> design_fault(const DesignMaterial& m, const SectionSize& sec);

// Steel for one moment Mu >= 0 (kg·cm). When the compression steel needs the stress
// correction and the compression steel stress f's comes out at or below zero (the neutral axis
// does not reach the compression steel), the compression steel cannot be given: known = false.
struct MomentSteel {
    float tension = 0, compression = 0;
    bool compression_known = true;
};
MomentSteel moment_steel(float mu, const SectionSize& sec, const DesignMaterial& m,
                         const DesignConstants& k);

// A steel area that may be unknown (f's <= 0); the larger of two unknowns stays unknown.
struct SteelArea {
    float area = 0;
    bool known = true;
};

struct StationSteel {
    SteelArea top, bottom;  // As- and As+, cm²
    float minimum = 0;      // Asmin, cm²
    float stress = 0;       // vu, kg/cm²
    // The largest of the known areas and Asmin (the seismic stirrup spacing uses it).
    float largest_known() const;
};
// Moments in kg·m (positive >= 0, negative <= 0), shear in kg.
StationSteel station_steel(float positive, float negative, float shear, const SectionSize& sec,
                           const DesignMaterial& m, const DesignConstants& k);

}  // namespace kaldex::envelope
