#pragma once
// Values going into a stored file in their 4-byte MBF form. A value MBF cannot hold (not a
// finite number, or beyond its range) is a fault of the write, not of the data read: it ends
// the program with a WriteError naming the file, and nothing a reader would refuse is written.
#include <string>
#include <string_view>
#include <utility>

#include "errors.h"
#include "numfmt.h"

namespace kaldex {

// Runs an MBF encoding for the named file, turning its DataError into that file's WriteError.
template <class Encode>
decltype(auto) encode_for(std::string_view file, Encode&& encode) {
    try {
        return std::forward<Encode>(encode)();
    } catch (const DataError& e) {
        throw WriteError(std::string(file) + ": " + e.what());
    }
}

// One value for the named file ("B:DEADSOLU.DAT").
inline MbfBytes stored_mbf(float v, std::string_view file) {
    return encode_for(file, [v] { return mbf_from_float(v); });
}

}  // namespace kaldex
