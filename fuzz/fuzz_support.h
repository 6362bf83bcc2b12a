#pragma once
// A scratch project folder for one fuzzing process: the input bytes become one stored file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/config.h"
#include "common/errors.h"

namespace kaldex::fuzz {

inline const std::filesystem::path& scratch_root() {
    static const std::filesystem::path root = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("kaldex-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p / "B");
        std::ofstream(p / "KALDEX.INF", std::ios::binary) << delivered_config();
        return p;
    }();
    return root;
}

inline void put_file(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(scratch_root() / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Runs one reading (or reading and writing) step. Both faults the readers and writers report,
// a damaged file (DataError) and a value no file can hold (WriteError), are handled well: they
// end a program with its one-line message. Anything else escapes and is a finding.
template <class Step>
void well_handled(Step&& step) {
    try {
        step();
    } catch (const DataError&) {
    } catch (const WriteError&) {
    }
}

inline Config scratch_config() {
    Config c;
    c.root = scratch_root();
    c.drive = 'B';
    return c;
}

}  // namespace kaldex::fuzz
