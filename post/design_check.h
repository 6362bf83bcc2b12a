#pragma once
// The check of the envelope report's design values against the exact envelope. The report
// lumps each beam's loads at the middles of eight stretches, so a point load standing at one
// of its nine design stations is split to the neighbouring stretches and the printed moment
// there can fall short of statics. At each of those stations of every beam the report's Mpos,
// Mneg and Vmax (computed here by the report's own rules) are set against the exact envelope of
// the same combinations, both sides of a point load taken.
#include <string>
#include <vector>

#include "common/project_results.h"

namespace kaldex::post {

// A shortfall is listed when it exceeds this share of the member's largest exact value of the
// same kind (moment or shear).
inline constexpr double kDesignShortfallTolerance = 0.02;

enum class DesignValue { positive_moment, negative_moment, shear };
// "Mpos", "Mneg", "Vmax".
const char* design_value_name(DesignValue v);

// One design value of the report below the exact envelope. Values in the project's units; the
// moments with their sign (Mpos >= 0, Mneg <= 0), the shear as a magnitude.
struct DesignShortfall {
    int member = 0;
    int station = 0;  // 1 (end J) .. 9 (end K), at (station - 1) * L / 8
    float x = 0;      // from end J
    DesignValue value = DesignValue::positive_moment;
    float report = 0, exact = 0;
    int combination = 0;       // the combination that governs the exact value
    float member_largest = 0;  // largest exact |M| (or |V|) anywhere on the member
    float percent = 0;         // |exact - report| / member_largest * 100
};

// Every shortfall of every beam (member within the limit angle of the horizontal), by member,
// station and value. Empty without usable combinations.
std::vector<DesignShortfall> design_check(const ProjectResults& p);

// The count of design sections (member and station) with a shortfall, and the largest percent.
struct DesignCheckSummary {
    int sections = 0;
    float largest_percent = 0;
};
DesignCheckSummary design_check_summary(const std::vector<DesignShortfall>& shortfalls);

}  // namespace kaldex::post

namespace kaldex::post {

// The envelope menu's warning, e.g. "3 design sections below the exact envelope by up to 9.6 %
// - see the export"; "" when nothing falls short.
std::string design_check_warning(const DesignCheckSummary& s);

}  // namespace kaldex::post
