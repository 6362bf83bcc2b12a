// KALDEXMO [--count N] [--mass DEAD=1,LIVE=0.25[,self]] [--mass-matrix lumped|consistent]
// [--divide N]: the natural modes of the project in the current folder.
#include <CLI/CLI.hpp>

#include "modes/modal_analysis.h"
#include "modes/modes_program.h"

int main(int argc, char** argv) {
    kaldex::modes::ModesRequest request;
    CLI::App app{"KALDEXMO: natural modes of the project in the current folder"};
    int count = 0;
    std::string mass, matrix;
    int divide = 0;
    app.add_option("--count", count, "number of modes (default: 90 % of the mass in X)")
        ->check(CLI::Range(1, kaldex::modes::kMostModes));
    app.add_option("--mass", mass, "sources of mass for this run: DEAD=1,LIVE=0.25[,self]");
    app.add_option("--mass-matrix", matrix, "lumped or consistent")
        ->check(CLI::IsMember({"lumped", "consistent"}));
    app.add_option("--divide", divide, "pieces of every member carrying its own mass")
        ->check(CLI::Range(1, kaldex::kMostDivisions));
    CLI11_PARSE(app, argc, argv);
    // Zero marks an option that was not given: the range checks start at 1, so 0 can't come from
    // the command line. The request then keeps its empty field, and the program falls back on the
    // settings or its own choice.
    if (count > 0) request.count = count;
    // Asked by count and not by an empty text, so that an empty --mass still reaches the parser of
    // sources and is refused there, instead of passing for an option not given.
    if (app.count("--mass") > 0) request.mass = mass;
    if (!matrix.empty()) {
        request.matrix =
            matrix == "consistent" ? kaldex::MassMatrix::consistent : kaldex::MassMatrix::lumped;
    }
    if (divide > 0) request.divide = divide;
    return kaldex::run_command(
        "KALDEXMO", ".",
        [&](kaldex::Environment& env) { return kaldex::modes::modes_program(env, request); }, argv);
}
