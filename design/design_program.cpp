#include "design/design_program.h"

#include <iostream>

#include "common/design_inputs.h"
#include "common/project_files.h"
#include "common/result_file.h"

namespace kaldex::design {

ProgramName design_program(Environment& env, const DesignOptions& o) {
    const Config& cfg = env.config;
    // The fingerprint is of the inputs as they were before they were read.
    const InputFingerprint inputs = input_fingerprint(design_inputs(cfg));
    const ProjectDesign d = design_project(cfg, o, std::cerr);
    const DesignUnits units(d.project, d.output);
    save_result(cfg, design_file(cfg), design_document(d, units), inputs);
    print_summary(d, units, std::cout);
    std::cout << "KALDEXAC: design written to " << design_file(cfg).display << "\n";
    return programs::kNone;
}

}  // namespace kaldex::design
