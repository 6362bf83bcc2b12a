#include <unistd.h>

#include "common/program.h"
#include "reports/frame_sketch.h"

int main(int argc, char** argv) {
    using kaldex::reports::AfterSketch;
    // A sketch drawn on a terminal waits for a key; keys from a pipe or a file do not.
    const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    auto waiting = [](kaldex::Environment& env) {
        return kaldex::reports::frame_sketch(env, AfterSketch::wait_for_key);
    };
    kaldex::ProgramFunction going_on = kaldex::reports::frame_sketch;
    return kaldex::run_program("KALDEX10", terminal ? +waiting : going_on, argc, argv);
}
