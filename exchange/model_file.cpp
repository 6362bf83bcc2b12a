/*
 * Reads a whole file into a string and turns the failures it finds into a DataError that begins
 * with the bare file name. The size is checked before the file is opened, and again if more bytes
 * turn up after the first read.
 */
#include "model_file.h"

#include <fstream>
#include <system_error>

#include "common/errors.h"

namespace kaldex {

namespace {

// Rounds up, so one byte over the 256 MiB cap shows as 257 MiB and not as the cap itself.
std::string mebibytes(std::uintmax_t bytes) {
    return std::to_string((bytes + (std::uintmax_t{1} << 20) - 1) >> 20) + " MiB";
}

[[noreturn]] void too_large(const std::string& name, std::uintmax_t size) {
    throw DataError(name + ": " + mebibytes(size) + ", larger than a model file may be (" +
                    mebibytes(kLargestModelFile) + ")");
}

}  // namespace

std::string read_model_file(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec) throw DataError(name + ": " + system_fault(ec));
    if (std::filesystem::is_directory(status)) throw DataError(name + ": " + system_fault(EISDIR));
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw DataError(name + ": " + system_fault(ec));
    if (size > kLargestModelFile) too_large(name, size);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(name + ": " + system_fault(errno));
    // The file may grow while it is read: never more than the cap and one byte.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after it was measured gives fewer bytes; the unused zeros are cut off
    // here.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.peek() != std::char_traits<char>::eof()) {
        std::string more(static_cast<std::size_t>(kLargestModelFile - text.size() + 1), '\0');
        in.read(more.data(), static_cast<std::streamsize>(more.size()));
        text.append(more, 0, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kLargestModelFile) too_large(name, text.size());
    }
    // Tests bad() and not fail(), because a read that merely meets the end of the file sets
    // failbit too.
    if (in.bad()) throw DataError(name + ": " + system_fault(EIO));
    return text;
}

}  // namespace kaldex
