/*
 * Moves the records of ENVELOPE.INF between the file and floats in memory. The readers look at the
 * file's size first: a missing or empty file gives blank values, an oversized one throws before
 * any record is read. A single record is written through RecordFile and synced, while a group of
 * records is merged into a copy of the file that then replaces it. Nothing is kept between calls,
 * so each call works from the file as it stands.
 */
#include "envelope_files.h"

#include <algorithm>
#include <cstring>

#include "errors.h"
#include "file_limits.h"
#include "float_store.h"
#include "numfmt.h"

namespace kaldex {

namespace {
constexpr std::size_t kRecordLength = 24;
// Design data, the combinations and the case flags: nothing stands past the flags' record.
constexpr std::uintmax_t kEnvelopeFileLimit = kEnvelopeCaseFlagsRecord * kRecordLength;

// The file as it stands, refused when it is larger than its records can make it.
bool envelope_file_present(const ProjectFile& f) {
    if (!holds_data(f)) return false;
    check_size_within(f, kEnvelopeFileLimit);
    return true;
}
}  // namespace

EnvelopeRecord read_envelope_record(const Config& cfg, int n) {
    EnvelopeRecord r{};
    ProjectFile f = envelope_file(cfg);
    if (!envelope_file_present(f)) return r;
    RecordFile in(f, kRecordLength, RecordFile::Mode::read_only);
    in.read_floats(n, r);
    return r;
}

std::vector<EnvelopeRecord> read_envelope_records(const Config& cfg, int first, int count) {
    std::vector<EnvelopeRecord> records(static_cast<std::size_t>(count));
    ProjectFile f = envelope_file(cfg);
    if (!envelope_file_present(f)) return records;
    std::vector<float> values(records.size() * 6);
    RecordFile(f, kRecordLength, RecordFile::Mode::read_only).read_floats(first, values);
    // The values come back as one flat run, so record i takes the six from 6 * i: record 2 of the
    // result is values 12 to 17.
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(6 * i), 6, records[i].begin());
    }
    return records;
}

std::vector<Combination> combinations_of(const std::vector<EnvelopeRecord>& records) {
    std::vector<Combination> out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        Combination c;
        // The number comes from the position, so the list must begin at record 2. Blank records
        // leave gaps: with only records 2 and 4 filled, the result is C1 and C3.
        c.number = static_cast<int>(i) + 1;
        std::copy_n(records[i].begin(), kCases, c.factors.begin());
        if (std::any_of(c.factors.begin(), c.factors.end(), [](float f) { return f != 0; }))
            out.push_back(c);
    }
    return out;
}

std::vector<Combination> stored_combinations(const Config& cfg) {
    return combinations_of(read_envelope_records(cfg, kFirstCombinationRecord, kCombinations));
}

void write_envelope_record(const Config& cfg, int n, const EnvelopeRecord& r) {
    RecordFile out(envelope_file(cfg), kRecordLength);
    out.write_floats(n, r);
    out.sync();
}

void write_envelope_records(const Config& cfg, int first,
                            const std::vector<EnvelopeRecord>& records) {
    ProjectFile f = envelope_file(cfg);
    std::string bytes =
        envelope_file_present(f) ? read_file_within(f, kEnvelopeFileLimit) : std::string();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Records count from 1, so first must be at least 1: record 2 starts at byte 24.
        std::size_t off = (static_cast<std::size_t>(first) - 1 + i) * kRecordLength;
        // A short file grows with zero bytes, which also fill any records skipped before this one.
        if (bytes.size() < off + kRecordLength) bytes.resize(off + kRecordLength, '\0');
        for (int k = 0; k < 6; ++k) {
            const MbfBytes b = stored_mbf(records[i][static_cast<std::size_t>(k)], f.display);
            std::memcpy(bytes.data() + off + 4 * static_cast<std::size_t>(k), b.data(), 4);
        }
    }
    // All values are converted before this point, so a failure above leaves the stored file as it
    // was.
    replace_file(f, bytes);
}

EnvelopeData read_envelope_data(const Config& cfg) {
    // These zeros override the struct's own defaults, so a missing file does not pass for entered
    // design data.
    EnvelopeData d{0, 0, 0, 0, ' '};
    ProjectFile f = envelope_file(cfg);
    if (!envelope_file_present(f)) return d;
    RecordFile in(f, kRecordLength, RecordFile::Mode::read_only);
    std::uint8_t raw[kRecordLength];
    in.read(1, raw);
    d.fc = float_from_mbf(raw);
    d.fy = float_from_mbf(raw + 4);
    d.cover = float_from_mbf(raw + 8);
    d.limit_angle = float_from_mbf(raw + 12);
    d.mode = static_cast<char>(raw[16]);
    return d;
}

void write_envelope_data(const Config& cfg, const EnvelopeData& d) {
    const ProjectFile f = envelope_file(cfg);
    std::uint8_t raw[kRecordLength];
    // Blanks fill the rest of the mode field and the unused bytes, as the whole record is
    // rewritten.
    std::memset(raw, ' ', sizeof raw);
    const float values[4] = {d.fc, d.fy, d.cover, d.limit_angle};
    for (int i = 0; i < 4; ++i) {
        const MbfBytes b = stored_mbf(values[i], f.display);
        std::memcpy(raw + 4 * i, b.data(), 4);
    }
    raw[16] = static_cast<std::uint8_t>(d.mode);
    RecordFile out(f, kRecordLength);
    out.write(1, raw);
    out.sync();
}

}  // namespace kaldex
