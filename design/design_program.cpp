#include "design/design_program.h"

#include <iostream>

#include "common/design_inputs.h"
#include "common/project_files.h"
#include "common/result_file.h"

namespace kaldex::design {

namespace {
// As a load combination the frame does not have (kaldex analyse --second-order --combinations).
constexpr int kExitUnknownMember = 2;
}  // namespace

ProgramName design_program(Environment& env, const DesignOptions& o) {
    const Config& cfg = env.config;
    // The fingerprint is of the inputs as they were before they were read.
    const InputFingerprint inputs = input_fingerprint(design_inputs(cfg));
    ProjectDesign d;
    try {
        d = design_project(cfg, o, std::cerr);
    } catch (const UnknownMember& e) {
        std::cerr << "KALDEXAC: " << e.what() << "\n";
        env.exit_status = kExitUnknownMember;
        return programs::kNone;
    }
    const DesignUnits units(d.project, d.output);
    save_result(cfg, design_file(cfg), design_document(d, units), inputs);
    print_summary(d, units, std::cout);
    std::cout << "KALDEXAC: design written to " << design_file(cfg).display << "\n";
    return programs::kNone;
}

}  // namespace kaldex::design
