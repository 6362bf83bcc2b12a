/*
 * Runs the importer in-process with scripted keys and a recorded screen, and runs the suite's
 * built programs as child processes. Both act on the same project folder, so a test can import
 * first and then see what the other programs make of the files. The programs are looked for in the
 * directory named by KALDEX_BIN, which must be set.
 */
#include "import_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/errors.h"

namespace kaldex::test {

ImportRun ImportFolder::import(ImportRequest request, const std::string& keys) {
    Config cfg = config();
    VirtualTerminal term(cfg, keys);
    CapturePrinter printer;
    Environment env{cfg, ConfigFile::load(root()), term, printer};
    ImportRun out;
    // Only a DataError counts as a refusal; another exception passes on to the test. The screen is
    // kept in both outcomes.
    try {
        model_import(env, request);
    } catch (const DataError& e) {
        out.error = e.what();
    }
    out.screen = term.transcript();
    return out;
}

std::string ImportFolder::run(const std::string& program) {
    std::filesystem::path bin = std::getenv("KALDEX_BIN");
    std::filesystem::path out = root() / (program + ".out");
    std::string cmd = "cd '" + root().string() + "' && '" + (bin / program).string() +
                      "' < /dev/null > '" + out.string() + "' 2>&1";
    (void)std::system(cmd.c_str());  // the chain ends at MENU, which finds no keys
    return file_text(out);
}

std::string ImportFolder::analyse() {
    // The six case flags are consecutive records, so case 6 is kAnalysisCase1 + 5.
    for (int c = 1; c <= 6; ++c)
        folder_.set_record(record::kAnalysisCase1 + c - 1, small_int_record(1));
    return run("KALDEXMX");
}

}  // namespace kaldex::test
