#include "envelope_files.h"

#include <cstring>

#include "errors.h"
#include "numfmt.h"

namespace kaldex {

namespace {
constexpr std::size_t kRecordLength = 24;
}

ProjectFile envelope_file(const Config& cfg) {
    return local_file(cfg, "ENVELOPE.INF");
}
ProjectFile equiv_file(const Config& cfg) {
    return local_file(cfg, "EQUIV.DAT");
}

EnvelopeRecord read_envelope_record(const Config& cfg, int n) {
    EnvelopeRecord r{};
    ProjectFile f = envelope_file(cfg);
    if (empty_or_missing(f)) return r;
    RecordFile in(f, kRecordLength, RecordFile::Mode::read_only);
    in.read_floats(n, r);
    return r;
}

void write_envelope_record(const Config& cfg, int n, const EnvelopeRecord& r) {
    RecordFile out(envelope_file(cfg), kRecordLength);
    out.write_floats(n, r);
    out.sync();
}

void write_envelope_records(const Config& cfg, int first,
                            const std::vector<EnvelopeRecord>& records) {
    ProjectFile f = envelope_file(cfg);
    std::string bytes = empty_or_missing(f) ? std::string() : read_file(f);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::size_t off = (static_cast<std::size_t>(first) - 1 + i) * kRecordLength;
        if (bytes.size() < off + kRecordLength) bytes.resize(off + kRecordLength, '\0');
        for (int k = 0; k < 6; ++k) {
            MbfBytes b;
            try {
                b = mbf_from_float(records[i][static_cast<std::size_t>(k)]);
            } catch (const DataError& e) {
                throw WriteError("ENVELOPE.INF: " + std::string(e.what()));
            }
            std::memcpy(bytes.data() + off + 4 * static_cast<std::size_t>(k), b.data(), 4);
        }
    }
    replace_file(f, bytes);
}

EnvelopeData read_envelope_data(const Config& cfg) {
    EnvelopeData d{0, 0, 0, 0, ' '};
    ProjectFile f = envelope_file(cfg);
    if (empty_or_missing(f)) return d;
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
    std::uint8_t raw[kRecordLength];
    std::memset(raw, ' ', sizeof raw);
    const float values[4] = {d.fc, d.fy, d.cover, d.limit_angle};
    for (int i = 0; i < 4; ++i) {
        MbfBytes b;
        try {
            b = mbf_from_float(values[i]);
        } catch (const DataError& e) {
            throw WriteError("ENVELOPE.INF: " + std::string(e.what()));
        }
        std::memcpy(raw + 4 * i, b.data(), 4);
    }
    raw[16] = static_cast<std::uint8_t>(d.mode);
    RecordFile out(envelope_file(cfg), kRecordLength);
    out.write(1, raw);
    out.sync();
}

}  // namespace kaldex
