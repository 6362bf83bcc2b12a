#pragma once
// A model file (a JSON model, a drawing's side file, a DXF drawing) read whole, within a fixed
// size: a file far larger than any frame the suite takes is refused before a byte of it is read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace kaldex {

// A CAD drawing full of entities the importer ignores is real and can be large; a file beyond
// this is not a drawing of a frame of at most 800 members.
inline constexpr std::uintmax_t kLargestModelFile = std::uintmax_t{256} << 20;

// The bytes of `file`; a missing, unreadable or too large file is a DataError "NAME: fault".
std::string read_model_file(const std::filesystem::path& file);

}  // namespace kaldex
