/*
 * Reads the tests' data from the source tree and copies whole or partial projects into a test's
 * folder. Relative paths start from KALDEX_SOURCE_DIR, so the working directory of the test does
 * not matter. Contents are read through bytes_of(), and source_data() and file_bytes() turn its
 * empty optional into an exception naming the path.
 */
#include "testkit/test_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "common/loads.h"

namespace kaldex::test {

namespace {

// The bytes of a file, none when it cannot be opened.
std::optional<std::string> bytes_of(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are stored, so byte comparisons hold on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file puts nothing in the stream and gives an empty string, which is distinct from
    // the nullopt of a file that did not open.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

std::string source_data(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(KALDEX_SOURCE_DIR) / relative;
    std::optional<std::string> bytes = bytes_of(path);
    if (!bytes) throw std::runtime_error("test data not found: " + path.string());
    return *bytes;
}

std::string file_bytes(const std::filesystem::path& file) {
    std::optional<std::string> bytes = bytes_of(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return *bytes;
}

std::vector<std::string> source_lines(const std::string& relative) {
    return text_lines(source_data(relative));
}

// A final line end adds no empty line, but empty lines inside the text are kept: "a\n\nb\n" gives
// "a", "" and "b". An empty text gives no lines.
std::vector<std::string> text_lines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

std::vector<std::string> expected_pages(const std::string& relative) {
    return printed_lines(source_data(relative));
}

std::string portal_file(const std::string& name) {
    return source_data(std::string(kPortal) + "B/" + name);
}

std::vector<std::string> portal_files() {
    std::vector<std::string> names;
    const auto drive = std::filesystem::path(KALDEX_SOURCE_DIR) / kPortal / "B";
    for (const auto& e : std::filesystem::directory_iterator(drive))
        names.push_back(e.path().filename().string());
    // A directory is listed in no particular order; sorting makes the result the same on every
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

// The folder is listed at run time, so a file added to the example is copied without a change
// here.
void copy_example(ProjectFolder& p) {
    const auto drive = std::filesystem::path(KALDEX_SOURCE_DIR) / "menu/example/B";
    for (const auto& e : std::filesystem::directory_iterator(drive)) {
        const std::string name = e.path().filename().string();
        p.copy_data("menu/example/B/" + name, name);
    }
}

void copy_portal(ProjectFolder& p, PortalCopy what) {
    const std::string drive = std::string(kPortal) + "B/";
    if (what == PortalCopy::whole_project) {
        for (const std::string& name : portal_files()) p.copy_data(drive + name, name);
        p.copy_data(std::string(kPortal) + "KALDEX.INF", "KALDEX.INF", false);
        return;
    }
    p.copy_data(drive + "GEOMETRY.DAT", "GEOMETRY.DAT");
    // Cases count from 1, and each has two files named by its code, one ending in LOAD.DAT and one
    // in PUNT.DAT.
    for (int c = 1; c <= kCases; ++c) {
        for (const char* suffix : {"LOAD.DAT", "PUNT.DAT"}) {
            const std::string name = std::string(kCaseCodes[c]) + suffix;
            p.copy_data(drive + name, name);
        }
    }
}

}  // namespace kaldex::test
