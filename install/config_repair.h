#pragma once
// A KALDEX.INF whose records 1 to 6 are damaged stops every program with a one-line message,
// and the installation is the program that repairs it: before its start-up it names the
// damaged records, takes the delivered values for them and saves the repaired file when the
// user confirms.
#include <filesystem>

#include "common/console.h"

namespace kaldex::install {

enum class RepairOutcome { sound, repaired, declined };

// Checks root/KALDEX.INF; when records are damaged, asks on the console whether to save the
// repaired file and saves it on "Y". A missing file is left to the start-up (DataError).
RepairOutcome repair_configuration(Console& console, const std::filesystem::path& root);

// main() of KALDEXIS: the repair when it is needed, then the installation.
int installation_main(int argc, char** argv);

}  // namespace kaldex::install
