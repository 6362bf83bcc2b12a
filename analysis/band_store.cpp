#include "analysis/band_store.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/mbf_rows.h"
#include "common/errors.h"

namespace kaldex {

namespace {

std::size_t at(long value) {
    return static_cast<std::size_t>(value);
}

void check_pair_start(long first) {
    if (first < 0 || first % 2 != 0) throw std::invalid_argument("value run must start a pair");
}

}  // namespace

MemoryRowStore::MemoryRowStore(long nf, int nb) : RowStore(nb), values_(at(nf * nb), 0.0f) {}

void MemoryRowStore::read_rows(long first, std::span<float> rows) {
    read_values((first - 1) * width(), rows);
}

void MemoryRowStore::write_rows(long first, std::span<const float> rows) {
    write_values((first - 1) * width(), rows);
}

void MemoryRowStore::read_values(long first, std::span<float> values) {
    if (first < 0 || at(first) + values.size() > values_.size()) {
        throw std::out_of_range("band value outside the stored rows");
    }
    std::copy_n(values_.begin() + first, values.size(), values.begin());
}

void MemoryRowStore::write_values(long first, std::span<const float> values) {
    if (first < 0 || at(first) + values.size() > values_.size()) {
        throw std::out_of_range("band value outside the stored rows");
    }
    std::copy(values.begin(), values.end(), values_.begin() + first);
}

BandFile::BandFile(const ProjectFile& f, int nb, Access access)
    : RowStore(nb),
      rows_(f, 4 * static_cast<std::size_t>(nb),
            access == Access::read ? RecordFile::Mode::read_only : RecordFile::Mode::read_write) {}

void BandFile::open_element_view() {
    pairs_.emplace(rows_.file(), 8);
}

void BandFile::close_element_view() {
    pairs_.reset();
}

RecordFile& BandFile::element_view() {
    if (!pairs_) open_element_view();
    return *pairs_;
}

void BandFile::read_mbf(const RecordFile& view, long record, std::span<float> values) {
    bytes_.resize(values.size() * 4);
    view.read(record, bytes_);
    decode_mbf(bytes_.data(), values);
}

void BandFile::write_mbf(RecordFile& view, long record, std::span<const float> values) {
    bytes_.resize(values.size() * 4);
    try {
        encode_mbf(values, bytes_.data());
    } catch (const DataError& e) {
        throw WriteError(view.file().display + ": " + e.what());
    }
    view.write(record, bytes_);
}

void BandFile::read_rows(long first, std::span<float> rows) {
    read_mbf(rows_, first, rows);
}

void BandFile::write_rows(long first, std::span<const float> rows) {
    write_mbf(rows_, first, rows);
}

// Value f is the first value of 8-byte record f / 2 + 1 when f is even, the second when odd.
void BandFile::read_values(long first, std::span<float> values) {
    check_pair_start(first);
    read_mbf(element_view(), first / 2 + 1, values);
}

void BandFile::write_values(long first, std::span<const float> values) {
    check_pair_start(first);
    write_mbf(element_view(), first / 2 + 1, values);
}

}  // namespace kaldex
