/*
 * Locates, tests for and writes a folder's configuration file, and reduces a typed line to a
 * one-character answer.
 */
#include "kaldex/configuration.h"

#include <istream>
#include <string>

#include "common/config.h"
#include "common/files.h"
#include "common/project_files.h"
#include "kaldex/command.h"

namespace kaldex::cli {

namespace {
std::filesystem::path configuration_path(const std::filesystem::path& folder) {
    return config_file(folder).path;
}
}  // namespace

bool has_configuration(const std::filesystem::path& folder) {
    return std::filesystem::exists(configuration_path(folder));
}

std::string write_delivered_configuration(const std::filesystem::path& folder, bool force) {
    const std::filesystem::path path = configuration_path(folder);
    // Tested before the folder is created or anything is written, so a refusal leaves the disk as
    // it was.
    if (!force && std::filesystem::exists(path))
        throw Failure(path.string() + " exists already; --force replaces it");
    std::filesystem::create_directories(folder);
    replace_file(ProjectFile{path, path.string()}, delivered_config());
    return path.string() + " written: data on drive B, metric units, ANSI terminal\n";
}

std::optional<char> answer_from_line(std::istream& in) {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    // Only trailing spaces and carriage returns were trimmed: "Y \r" gives 'Y', while " Y", "yes"
    // and a blank line give '\0'.
    return line.size() == 1 ? line[0] : '\0';
}

}  // namespace kaldex::cli
