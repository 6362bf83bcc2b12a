#pragma once
// The analysis result files that the reports and the envelope read: EMPO.DAT (load vector and
// fixed-end actions, text) and the random form of SOLU.DAT (24-byte records of six MBF values).
#include <array>
#include <optional>
#include <vector>

#include "files.h"

namespace kaldex {

using SixValues = std::array<float, 6>;

// EMPO.DAT: 3*NJ load-vector values in equation order, then six fixed-end actions per member.
struct FixedEndFile {
    std::vector<float> load_vector;
    std::vector<SixValues> fixed_end;  // member m at index m-1
};
// std::nullopt when the file is empty or missing; DataError when it is short or malformed.
std::optional<FixedEndFile> read_fixed_end_file(const ProjectFile& f, int nj, int nm);
// The same of the file's text already read (std::nullopt when it is empty), named `display`.
std::optional<FixedEndFile> fixed_end_from_text(std::string text, const std::string& display,
                                                int nj, int nm);
std::string fixed_end_text(const FixedEndFile& e);

// SOLU.DAT, final form: record j (1..NJ) joint displacements, record NJ+m member end-actions,
// record NJ+NM+j support reactions (values 4..6 of joint and reaction records are 0).
inline constexpr std::size_t kResultRecordLength = 24;
struct ResultsFile {
    std::vector<SixValues> joints;     // X, Y, rotation, 0, 0, 0
    std::vector<SixValues> members;    // end J: axial, shear, moment; end K: the same
    std::vector<SixValues> reactions;  // X, Y, moment, 0, 0, 0
};
// std::nullopt when empty or missing; DataError when shorter than NJ+NM+NJ records.
std::optional<ResultsFile> read_results_file(const ProjectFile& f, int nj, int nm);
void write_results_file(const ProjectFile& f, const ResultsFile& r);
// The stored bytes of a results file; throws WriteError for a value MBF cannot hold.
std::string results_file_bytes(const ResultsFile& r, const ProjectFile& f);

}  // namespace kaldex
