#include "analysis/band_store.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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
// Rows go to and come from the file through a buffer of this many bytes (whole rows), so a
// large band takes a few calls and the buffer's memory is touched once.
constexpr std::size_t kTransfer = 64 << 10;

}  // namespace

BandFile::BandFile(const ProjectFile& f, int nb, Access access)
    : RowStore(nb),
      file_(f, 4 * static_cast<std::size_t>(nb),
            access == Access::read ? RecordFile::Mode::read_only : RecordFile::Mode::read_write),
      read_only_(access == Access::read),
      file_rows_(static_cast<std::size_t>(file_.records())) {
    // Room for the largest band, so that the rows grow without being moved (memory not yet
    // used costs nothing).
    rows_.reserve(kFirstRead / 4);
}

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
    const std::size_t per_call = std::max<std::size_t>(1, kTransfer / (4 * nb()));
    // Rows from the first on are the whole file unless an earlier one is longer (which the
    // file's closing sees by its length).
    if (dirty_begin_ == 0) file_.start_whole_pass(std::uintmax_t{4} * nb() * dirty_end_);
    for (std::size_t r = dirty_begin_; r < dirty_end_; r += per_call) {
        const std::size_t n = std::min(per_call, dirty_end_ - r);
        const std::span<const float> changed(rows_.data() + r * nb(), n * nb());
        bytes_.resize(4 * changed.size());
        // Every value is already in its stored form, so the conversion cannot fail.
        encode_mbf(changed, bytes_.data());
        file_.write(static_cast<long>(r) + 1, bytes_);
    }
    file_rows_ = std::max(file_rows_, dirty_end_);
    dirty_begin_ = dirty_end_ = 0;
}

void BandFile::load_rows(std::size_t first_row, std::size_t end_row) {
    // Rows past the end of the file are zeros, as the rows in memory already hold them; a last,
    // partial record is read for what it has.
    end_row = std::min(end_row, file_rows_ + 1);
    if (first_row >= end_row) return;
    const std::size_t per_call = std::max<std::size_t>(1, kTransfer / (4 * nb()));
    for (std::size_t r = first_row; r < end_row; r += per_call) {
        const std::size_t n = std::min(per_call, end_row - r);
        bytes_.resize(n * 4 * nb());
        file_.read(static_cast<long>(r) + 1, bytes_);
        decode_mbf(bytes_.data(), std::span<float>(rows_.data() + r * nb(), n * nb()));
    }
}

void BandFile::cover(std::size_t begin, std::size_t end, bool overwrite) {
    const std::size_t n = nb();
    const std::size_t held = rows_.size() / n;
    std::size_t rows = (end + n - 1) / n;
    if (rows <= held) return;
    if (read_only_ && held == 0) rows = std::max(rows, std::min(file_rows_, kFirstRead / (4 * n)));
    rows_.resize(rows * n, 0.0f);
    if (!overwrite) {
        load_rows(held, rows);
        return;
    }
    // Only the rows the write leaves partly or wholly untouched need their stored values.
    load_rows(held, std::min(rows, (begin + n - 1) / n));
    load_rows(std::max(held, end / n), rows);
}

void BandFile::read_at(std::size_t begin, std::span<float> values) {
    cover(begin, begin + values.size(), false);
    std::copy_n(rows_.begin() + static_cast<long>(begin), values.size(), values.begin());
}

void BandFile::write_at(std::size_t begin, std::span<const float> values) {
    const std::size_t end = begin + values.size();
    if (held_as_they_are(values, Zeros::positive)) {
        cover(begin, end, true);
        std::copy(values.begin(), values.end(), rows_.begin() + static_cast<long>(begin));
    } else {
        // Through the stored form and back; a value MBF cannot hold fails the write before
        // anything has changed.
        bytes_.resize(4 * values.size());
        encode_for(file().display, [&] { encode_mbf(values, bytes_.data()); });
        std::vector<std::uint8_t> stored = bytes_;
        cover(begin, end, true);
        decode_mbf(stored.data(), std::span<float>(rows_.data() + begin, values.size()));
    }
    const std::size_t n = nb();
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
    read_at(static_cast<std::size_t>(first - 1) * nb(), rows);
}

void BandFile::write_rows(long first, std::span<const float> rows) {
    write_at(static_cast<std::size_t>(first - 1) * nb(), rows);
}

// Value f is the first value of 8-byte record f / 2 + 1 when f is even, the second when odd:
// value f of the rows, as in the row records.
void BandFile::read_values(long first, std::span<float> values) {
    check_pair_start(first);
    read_at(static_cast<std::size_t>(first), values);
}

void BandFile::write_values(long first, std::span<const float> values) {
    check_pair_start(first);
    write_at(static_cast<std::size_t>(first), values);
}

}  // namespace kaldex::analysis
