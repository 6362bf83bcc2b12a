/*
 * Reads and writes the two result files of a frame, one as text and one as binary records. Neither
 * reader takes the joint and member counts from the file: the caller supplies them, and they fix
 * how many values are expected and where each part begins. The order of the parts is therefore the
 * format, and each writer must emit them in the order its reader takes them.
 */
#include "results.h"

#include <cstring>

#include "errors.h"
#include "file_limits.h"
#include "float_store.h"
#include "numfmt.h"

namespace kaldex {

std::optional<FixedEndFile> read_fixed_end_file(const ProjectFile& f, int nj, int nm) {
    if (!holds_data(f)) return std::nullopt;
    // Four joints and three members give 12 + 18 = 30 numbers, from which the size limit for the
    // text is worked out. The counts are widened before multiplying, so the product is not formed
    // in int.
    const auto numbers = 3 * static_cast<std::uintmax_t>(nj) + 6 * static_cast<std::uintmax_t>(nm);
    return fixed_end_from_text(read_file_within(f, text_file_limit(numbers)), f.display, nj, nm);
}

std::optional<FixedEndFile> fixed_end_from_text(std::string text, const std::string& display,
                                                int nj, int nm) {
    if (text.empty()) return std::nullopt;
    NumberReader in(std::move(text), display);
    FixedEndFile e;
    e.load_vector.resize(static_cast<std::size_t>(3 * nj));
    for (float& v : e.load_vector) v = in.next_single();
    e.fixed_end.resize(static_cast<std::size_t>(nm));
    for (SixValues& m : e.fixed_end) {
        for (float& v : m) v = in.next_single();
    }
    return e;
}

std::string fixed_end_text(const FixedEndFile& e) {
    std::string t;
    append_stored_singles(t, e.load_vector);
    static_assert(sizeof(SixValues) == 6 * sizeof(float), "records of six values without gaps");
    // front() on an empty vector is undefined, so a frame without members skips this run. The
    // assertion above is what lets the arrays be passed as one span of floats.
    if (!e.fixed_end.empty())
        append_stored_singles(
            t, std::span<const float>(e.fixed_end.front().data(), 6 * e.fixed_end.size()));
    return t;
}

std::optional<ResultsFile> read_results_file(const ProjectFile& f, int nj, int nm) {
    if (!holds_data(f)) return std::nullopt;
    RecordFile in(f, kResultRecordLength, RecordFile::Mode::read_only);
    // Four joints and three members need 2 * 4 + 3 = 11 records, or 264 bytes.
    long need = 2L * nj + nm;
    if (in.records() < need) {
        throw DataError(f.display + ": results file too short (" + std::to_string(in.records()) +
                        " records, " + std::to_string(need) + " needed)");
    }
    // Longer, or with a part record, it is not the results of this frame.
    check_exact_length(f, static_cast<std::uintmax_t>(need) * kResultRecordLength,
                       std::to_string(nj) + " joints and " + std::to_string(nm) + " members");
    std::vector<float> all(static_cast<std::size_t>(need) * 6);
    // Record numbers start at 1 here, while the `first` passed to take below counts from 0.
    in.read_floats(1, all);
    ResultsFile r;
    // Copies `count` records of six values starting at record `first`. With four joints the first
    // member is record 4, so its values are all[24] to all[29].
    auto take = [&](std::vector<SixValues>& out, long first, long count) {
        out.resize(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            for (int k = 0; k < 6; ++k)
                out[static_cast<std::size_t>(i)][k] =
                    all[static_cast<std::size_t>((first + i) * 6 + k)];
        }
    };
    take(r.joints, 0, nj);
    take(r.members, nj, nm);
    take(r.reactions, nj + nm, nj);
    return r;
}

std::string results_file_bytes(const ResultsFile& r, const ProjectFile& f) {
    // Sized in full beforehand, because the encoder writes through a raw pointer and does not grow
    // the string.
    std::string bytes(
        (r.joints.size() + r.members.size() + r.reactions.size()) * kResultRecordLength, '\0');
    static_assert(sizeof(SixValues) == 6 * sizeof(float), "records of six values without gaps");
    auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
    // Each part one run of values: a call per value cost more than its conversion.
    for (const auto* part : {&r.joints, &r.members, &r.reactions}) {
        if (part->empty()) continue;
        const std::span<const float> values(part->front().data(), 6 * part->size());
        encode_for(f.display, [&] { mbf_from_floats(values, at); });
        // Four bytes per value, so `at` moves 24 bytes per record and ends exactly at the end of
        // the string after the last part.
        at += 4 * values.size();
    }
    return bytes;
}

// Encoded first, so an unstorable value leaves the old file in place.
void write_results_file(const ProjectFile& f, const ResultsFile& r) {
    replace_file(f, results_file_bytes(r, f));
}

}  // namespace kaldex
