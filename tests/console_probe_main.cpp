// A small program of the test suite that exercises the real terminal layer: one numeric field,
// one raw key, then a hand-over to the program named in the file NEXT (if any).
#include <fstream>
#include <string>

#include "common/numfmt.h"
#include "common/program.h"
#include "common/screen.h"

namespace {

kaldex::ProgramName probe(kaldex::Environment& env) {
    kaldex::Screen s(env.console, env.config);
    s.erase();
    s.line("PROBE READY");
    kaldex::FieldInput in = s.field(12);
    s.line("VALUE" + kaldex::free_single(static_cast<float>(in.value)));
    int key = s.read_key();
    s.line("KEY " + std::to_string(key));
    std::ifstream next("NEXT");
    static std::string name;
    std::getline(next, name);
    return kaldex::ProgramName::outside_suite(name);
}

}  // namespace

int main(int argc, char** argv) {
    return kaldex::run_program("CONSOLE_PROBE", probe, argc, argv);
}
