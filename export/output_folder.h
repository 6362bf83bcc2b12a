#pragma once
// An export folder is replaced whole: the new files are written into a scratch folder beside it,
// which then takes its place in one step, so a failed export leaves the previous one untouched
// and never half a new one.
#include <filesystem>
#include <functional>
#include <string_view>

namespace kaldex::exporting {

// Creates the parent folders, runs `fill` on a fresh scratch folder and puts it in the place of
// `target`. When `fill` throws, the scratch folder is removed and the exception passes on.
// Throws WriteError when the folders cannot be made or exchanged.
void replace_folder(const std::filesystem::path& target,
                    const std::function<void(const std::filesystem::path&)>& fill);

// A new file written in pieces. Throws WriteError naming the file.
class OutputFile {
  public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    void write(std::string_view data);
    void close();

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

// Writes a new file with the whole contents. Throws WriteError naming the file.
void write_whole_file(const std::filesystem::path& path, std::string_view contents);

}  // namespace kaldex::exporting
