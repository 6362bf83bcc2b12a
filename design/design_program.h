#pragma once
// KALDEXAC: designs the beams and columns of the project in its folder to ACI 318-19 from the
// station layer of every combination (and the second-order results where they exist), writes
// B:DESIGN.DAT and prints a summary: each member OK or not and the rule that governs.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/errors.h"
#include "common/program.h"
#include "common/units.h"
#include "design/member_design.h"

namespace kaldex::design {

struct DesignOptions {
    UnitChoice units = UnitChoice::project;  // project: SI for a metric project, US for English
    std::vector<int> members;                // empty: every member
};

// A member asked for by --members that the frame does not have: the user's fault, not the
// project's, so the command says so with its usage status.
struct UnknownMember : DataError {
    using DataError::DataError;
};

// The design of the project of `cfg`; warnings (a frame taken as non-sway for want of results)
// on `notes`. A sway frame without second-order results, a damaged file or no combination with
// results are DataErrors; a member out of range is an UnknownMember.
ProjectDesign design_project(const Config& cfg, const DesignOptions& o, std::ostream& notes);

// B:DESIGN.DAT's document, in the output's units.
nlohmann::json design_document(const ProjectDesign& d, const DesignUnits& units);

// The summary lines: one per member, then the count of members OK and not OK.
void print_summary(const ProjectDesign& d, const DesignUnits& units, std::ostream& out);

// The program's work over its environment; ends the session (no hand-over).
ProgramName design_program(Environment& env, const DesignOptions& o);

}  // namespace kaldex::design
