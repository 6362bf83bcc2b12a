#pragma once
// A fresh empty temporary folder for one test, removed afterwards, with helpers to put fake
// programs of the suite (shell scripts) into it.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kaldex::cli::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kaldex-cli-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path path(const std::string& relative) const { return root_ / relative; }

    void write(const std::string& relative, const std::string& contents) const {
        std::filesystem::create_directories(path(relative).parent_path());
        std::ofstream(path(relative), std::ios::binary) << contents;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(path(relative), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // An executable shell script standing in for a program of the suite.
    void write_program(const std::string& relative, const std::string& body) const {
        write(relative, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(path(relative), std::filesystem::perms::owner_all);
    }
    bool empty() const { return std::filesystem::is_empty(root_); }

  private:
    std::filesystem::path root_;
};

}  // namespace kaldex::cli::test
