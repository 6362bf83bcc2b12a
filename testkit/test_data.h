#pragma once
// The test data kept in the source tree, read the same way by the tests of every folder, and
// the portal frame they share.
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/virtual_terminal.h"

namespace kaldex::test {

// The bytes of a file of the source tree (path from its top); std::runtime_error naming the
// file when it is not there, so that a moved file fails the test instead of comparing nothing.
std::string source_data(const std::string& relative);
// The bytes of any file, such as one a program has written; std::runtime_error naming the file
// when it cannot be read.
std::string file_bytes(const std::filesystem::path& file);
// Its lines without their line ends (pictures and tables kept as text).
std::vector<std::string> source_lines(const std::string& relative);
// The lines of a text (printed or shown) the same way.
std::vector<std::string> text_lines(const std::string& text);
// Expected printed pages kept as text ("<FF>" for a form feed), read as printed_lines() reads
// the printer.
std::vector<std::string> expected_pages(const std::string& relative);

// The fixed portal frame with all six load cases (testkit/portal, described in its README):
// KALDEX.INF, its drive B as the geometry input leaves it, and the independently computed
// results in expected-results.txt.
inline constexpr const char* kPortal = "testkit/portal/";
// A file of the portal's drive B.
std::string portal_file(const std::string& name);
// Every file of the portal's drive B, by name.
std::vector<std::string> portal_files();

enum class PortalCopy {
    // GEOMETRY.DAT and the load and point files of every case, under the folder's own
    // KALDEX.INF: what the load integration and the envelopes start from.
    loads,
    // Every file of its drive B and its KALDEX.INF (every case flag and report option set): a
    // project ready for the analysis.
    whole_project,
};
void copy_portal(ProjectFolder& p, PortalCopy what);

// The example project that kaldex_setup delivers, as the source tree keeps it: every file of its
// drive B (menu/example/B), the results included.
void copy_example(ProjectFolder& p);

}  // namespace kaldex::test
