#pragma once
// kaldex_setup: prepares a project folder for a first run of the suite: the delivered
// KALDEX.INF, the example project on drive B and envelope data that suit it.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kaldex::menu {

struct ExampleFile {
    const char* name;  // relative to the project folder, e.g. "B/GEOMETRY.DAT"
    std::string_view contents;
};
// The example project as built into the tool (from menu/example).
std::span<const ExampleFile> example_files();

// Creates the folder when missing. Only a folder without KALDEX.INF is set up: the example
// files go to drive B unless it already holds a geometry, ENVELOPE.INF is written unless it
// exists, and KALDEX.INF comes last, so that a stopped setup is simply run again. Returns what
// was done, in lines for the user. Throws WriteError (or filesystem_error) on failure.
std::string set_up_folder(const std::filesystem::path& folder);

}  // namespace kaldex::menu
