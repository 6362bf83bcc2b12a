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

namespace {
// The most of the file read at its first use: the largest band of the suite is 1200 rows of
// 99 values (475,200 bytes); a longer file (left by an earlier frame, or damaged) is read
// beyond this only as far as it is asked for.
constexpr std::size_t kFirstRead = 1 << 20;
}  // namespace

BandFile::BandFile(const ProjectFile& f, int nb, Access access)
    : RowStore(nb),
      file_(f, 4 * static_cast<std::size_t>(nb),
            access == Access::read ? RecordFile::Mode::read_only : RecordFile::Mode::read_write),
      read_only_(access == Access::read),
      file_rows_(static_cast<std::size_t>(file_.records())) {}

BandFile::~BandFile() {
    try {
        flush();
    } catch (const WriteError&) {
        // Only reached while another fault is already on its way out; the normal paths flush.
    }
}

long BandFile::records() const {
    return static_cast<long>(std::max(static_cast<std::size_t>(file_.records()), dirty_end_));
}

void BandFile::flush() {
    if (dirty_end_ <= dirty_begin_) return;
    const std::size_t n = row_bytes();
    file_.write(static_cast<long>(dirty_begin_) + 1,
                std::span<const std::uint8_t>(image_.data() + dirty_begin_ * n,
                                              (dirty_end_ - dirty_begin_) * n));
    file_rows_ = std::max(file_rows_, dirty_end_);
    dirty_begin_ = dirty_end_ = 0;
}

void BandFile::load_rows(std::size_t first_row, std::size_t end_row) {
    // Rows past the end of the file are zeros, as the image already holds them; a last,
    // partial record is read for what it has.
    end_row = std::min(end_row, file_rows_ + 1);
    if (first_row >= end_row) return;
    const std::size_t n = row_bytes();
    file_.read(static_cast<long>(first_row) + 1,
               std::span<std::uint8_t>(image_.data() + first_row * n, (end_row - first_row) * n));
}

void BandFile::cover(std::size_t begin, std::size_t end, bool overwrite) {
    const std::size_t n = row_bytes();
    const std::size_t held = image_.size() / n;
    std::size_t rows = (end + n - 1) / n;
    if (rows <= held) return;
    if (read_only_ && held == 0) rows = std::max(rows, std::min(file_rows_, kFirstRead / n));
    image_.resize(rows * n, 0);
    if (!overwrite) {
        load_rows(held, rows);
        return;
    }
    // Only the rows the write leaves partly or wholly untouched need their stored bytes.
    load_rows(held, std::min(rows, (begin + n - 1) / n));
    load_rows(std::max(held, end / n), rows);
}

void BandFile::decode(std::size_t begin, std::span<float> values) {
    cover(begin, begin + 4 * values.size(), false);
    decode_mbf(image_.data() + begin, values);
}

void BandFile::encode(std::size_t begin, std::span<const float> values) {
    // Encoded aside first: a value MBF cannot hold fails the write and leaves the image as it
    // was.
    staged_.resize(4 * values.size());
    encode_for(file().display, [&] { encode_mbf(values, staged_.data()); });
    const std::size_t end = begin + staged_.size();
    cover(begin, end, true);
    std::copy(staged_.begin(), staged_.end(), image_.begin() + static_cast<long>(begin));
    const std::size_t n = row_bytes();
    const std::size_t first_row = begin / n, end_row = (end + n - 1) / n;
    if (dirty_end_ <= dirty_begin_) {
        dirty_begin_ = first_row;
        dirty_end_ = end_row;
    } else {
        dirty_begin_ = std::min(dirty_begin_, first_row);
        dirty_end_ = std::max(dirty_end_, end_row);
    }
}

void BandFile::read_rows(long first, std::span<float> rows) {
    decode(static_cast<std::size_t>(first - 1) * row_bytes(), rows);
}

void BandFile::write_rows(long first, std::span<const float> rows) {
    encode(static_cast<std::size_t>(first - 1) * row_bytes(), rows);
}

// Value f is the first value of 8-byte record f / 2 + 1 when f is even, the second when odd:
// the 4 bytes from 4 f, as in the row records.
void BandFile::read_values(long first, std::span<float> values) {
    check_pair_start(first);
    decode(4 * static_cast<std::size_t>(first), values);
}

void BandFile::write_values(long first, std::span<const float> values) {
    check_pair_start(first);
    encode(4 * static_cast<std::size_t>(first), values);
}

}  // namespace kaldex::analysis
