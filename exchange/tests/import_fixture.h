#pragma once
// A project folder to import into, the import run in-process on a virtual terminal, and the
// suite's own programs run on the folder afterwards.
#include <filesystem>
#include <string>

#include "exchange/import_program.h"
#include "test_files.h"
#include "testkit/virtual_terminal.h"

namespace kaldex::test {

struct ImportRun {
    std::string error;   // the one-line refusal, "" when the import went through
    std::string screen;  // what the import wrote on the terminal
};

class ImportFolder {
  public:
    explicit ImportFolder(int unit_system = 1) : folder_(unit_system) {}
    const std::filesystem::path& root() const { return folder_.root(); }
    Config config() const { return folder_.config(); }
    ProjectFolder& folder() { return folder_; }
    std::filesystem::path drive_file(const std::string& name) const { return root() / "B" / name; }

    ImportRun import(ImportRequest request, const std::string& keys = "");
    // Runs a program of the suite in the folder with no keyboard; returns its output.
    std::string run(const std::string& program);
    // Sets every case flag and runs the analysis chain (KALDEXMX to KALDEX08).
    std::string analyse();

  private:
    ProjectFolder folder_;
};

}  // namespace kaldex::test
