#include "analysis/band_store.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/mbf_rows.h"
#include "common/errors.h"
#include "common/float_store.h"

namespace kaldex::analysis {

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

namespace {
// Rows held by each of the two buffers (about 50 kB each at NB = 99).
constexpr long kBufferedRows = 128;
}  // namespace

BandFile::~BandFile() {
    try {
        flush();
    } catch (const WriteError&) {
        // Only reached while another fault is already on its way out; the normal paths flush.
    }
}

void BandFile::flush() {
    if (behind_rows_ == 0) return;
    write_mbf(rows_, behind_first_,
              std::span<const float>(behind_.data(), row_values(behind_rows_)));
    behind_rows_ = 0;
}

void BandFile::drop_buffers() {
    flush();
    ahead_rows_ = 0;
}

void BandFile::open_element_view() {
    drop_buffers();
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
    encode_for(view.file().display, [&] { encode_mbf(values, bytes_.data()); });
    view.write(record, bytes_);
}

void BandFile::read_rows(long first, std::span<float> rows) {
    const long n = static_cast<long>(rows.size() / static_cast<std::size_t>(width()));
    // Rows still waiting in the write buffer are the latest: write them out first.
    if (behind_rows_ > 0 && first < behind_first_ + behind_rows_ && behind_first_ < first + n)
        flush();
    if (n >= kBufferedRows) {
        read_mbf(rows_, first, rows);
        return;
    }
    if (ahead_rows_ == 0 || first < ahead_first_ || first + n > ahead_first_ + ahead_rows_) {
        ahead_.resize(row_values(kBufferedRows));
        read_mbf(rows_, first, ahead_);
        ahead_first_ = first;
        ahead_rows_ = kBufferedRows;
    }
    const float* from = ahead_.data() + row_values(first - ahead_first_);
    std::copy(from, from + rows.size(), rows.begin());
}

void BandFile::write_rows(long first, std::span<const float> rows) {
    const long n = static_cast<long>(rows.size() / static_cast<std::size_t>(width()));
    if (ahead_rows_ > 0 && first < ahead_first_ + ahead_rows_ && ahead_first_ < first + n) {
        ahead_rows_ = 0;  // the read-ahead copy of these rows is out of date
    }
    bool follows = behind_rows_ > 0 && first == behind_first_ + behind_rows_;
    if (!follows || behind_rows_ + n > kBufferedRows) flush();
    if (n >= kBufferedRows) {
        write_mbf(rows_, first, rows);
        return;
    }
    if (behind_rows_ == 0) {
        behind_first_ = first;
        behind_.resize(row_values(kBufferedRows));
    }
    std::copy(rows.begin(), rows.end(),
              behind_.begin() + static_cast<long>(row_values(behind_rows_)));
    behind_rows_ += n;
}

// Value f is the first value of 8-byte record f / 2 + 1 when f is even, the second when odd.
void BandFile::read_values(long first, std::span<float> values) {
    check_pair_start(first);
    drop_buffers();
    read_mbf(element_view(), first / 2 + 1, values);
}

void BandFile::write_values(long first, std::span<const float> values) {
    check_pair_start(first);
    drop_buffers();
    write_mbf(element_view(), first / 2 + 1, values);
}

}  // namespace kaldex::analysis
