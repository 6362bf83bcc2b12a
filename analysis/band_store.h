#pragma once
// Band rows kept outside the band area: on disk in BANDFACT.DAT (records of NB single-precision
// values, band row r = record r), or in memory for comparisons. Besides whole rows the store
// offers the element-update view: values counted from 0 over the whole matrix,
// f = (r - 1) * NB + (c - 1), reached in pairs (8-byte records on disk) so that a few values
// are read and rewritten without touching the rest of their rows.
#include <cstdint>
#include <span>
#include <vector>

#include "common/files.h"

namespace kaldex::analysis {

class RowStore {
  public:
    virtual ~RowStore() = default;
    int width() const { return nb_; }
    // Band rows from `first` (from 1); the span holds a whole number of rows.
    virtual void read_rows(long first, std::span<float> rows) = 0;
    virtual void write_rows(long first, std::span<const float> rows) = 0;
    // Element-update view: `values.size()` values from value number `first`. A run starts at an
    // even value number; it ends after an odd one, or at the last value of the matrix.
    virtual void read_values(long first, std::span<float> values) = 0;
    virtual void write_values(long first, std::span<const float> values) = 0;

  protected:
    explicit RowStore(int nb) : nb_(nb) {}

  private:
    int nb_;
};

// All rows in memory (the reference the disk path is compared with).
class MemoryRowStore : public RowStore {
  public:
    MemoryRowStore(long nf, int nb);
    void read_rows(long first, std::span<float> rows) override;
    void write_rows(long first, std::span<const float> rows) override;
    void read_values(long first, std::span<float> values) override;
    void write_values(long first, std::span<const float> values) override;
    const std::vector<float>& values() const { return values_; }

  private:
    std::vector<float> values_;
};

// BANDFACT.DAT on the data drive: records of 4 * NB bytes, MBF values. The rows are kept in
// memory (at most 1200 rows of 99 values, under 0.5 MB) as the values the file gives back:
// each value written is rounded to its stored form at once (the same value for every normal
// float; zero, the smallest values and values MBF cannot hold go through the MBF conversion,
// with its results and faults). The file is read when first needed and written by flush(), in
// runs of 64 kB instead of a call per row or per pair of values, and converted only then. The
// element-update view (8-byte records of two values) is a way of reaching the same values.
class BandFile : public RowStore {
  public:
    enum class Access { build, read };
    // `build` creates the file when missing and keeps records past NF (they are ignored);
    // `read` requires the file.
    BandFile(const ProjectFile& f, int nb, Access access = Access::build);
    // Writes what has changed; a failure there is reported only by flush(), so the programs
    // call it before they close the file.
    ~BandFile() override;
    // The file is opened once; the element-update view needs no second opening.
    void open_element_view() {}
    void close_element_view() {}
    // Writes the rows changed since the last flush, in runs of 64 kB.
    void flush();
    long records() const;
    void read_rows(long first, std::span<float> rows) override;
    void write_rows(long first, std::span<const float> rows) override;
    void read_values(long first, std::span<float> values) override;
    void write_values(long first, std::span<const float> values) override;
    const ProjectFile& file() const { return file_.file(); }

  private:
    // Makes the rows in memory hold the values [begin, end) (counted from 0) and the whole
    // rows around them; values about to be overwritten need not be read.
    void cover(std::size_t begin, std::size_t end, bool overwrite);
    void load_rows(std::size_t first_row, std::size_t end_row);
    void read_at(std::size_t begin, std::span<float> values);
    void write_at(std::size_t begin, std::span<const float> values);
    std::size_t nb() const { return static_cast<std::size_t>(width()); }
    RecordFile file_;
    bool read_only_;
    std::size_t file_rows_;            // whole or partial records in the file when last looked at
    std::vector<float> rows_;          // rows 1..n of the file, as their stored values
    std::vector<std::uint8_t> bytes_;  // rows in their stored form on their way to or from the file
    std::size_t dirty_begin_ = 0, dirty_end_ = 0;  // rows changed since the last flush
};

}  // namespace kaldex::analysis
