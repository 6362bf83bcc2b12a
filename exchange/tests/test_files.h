#pragma once
// The exchange's test data and whole files read as text.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace kaldex::test {

inline std::filesystem::path exchange_data(const std::string& name) {
    return std::filesystem::path(KALDEX_SOURCE_DIR) / "exchange" / "testdata" / name;
}

inline std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream t;
    t << in.rdbuf();
    return t.str();
}

}  // namespace kaldex::test
