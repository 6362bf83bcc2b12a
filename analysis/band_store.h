#pragma once
// Band rows kept outside the band area: on disk in BANDFACT.DAT (records of NB single-precision
// values, band row r = record r), or in memory for comparisons. Besides whole rows the store
// offers the element-update view: values counted from 0 over the whole matrix,
// f = (r - 1) * NB + (c - 1), reached in pairs (8-byte records on disk) so that a few values
// are read and rewritten without touching the rest of their rows.
#include <algorithm>
#include <cstdint>
#include <optional>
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

// BANDFACT.DAT on the data drive: records of 4 * NB bytes, MBF values. The element-update view
// is the same file opened a second time with 8-byte records, only while it is needed.
class BandFile : public RowStore {
  public:
    enum class Access { build, read };
    // `build` creates the file when missing and keeps records past NF (they are ignored);
    // `read` requires the file.
    BandFile(const ProjectFile& f, int nb, Access access = Access::build);
    // Writes what the row buffer still holds; a failure there is reported only by flush(), so
    // the programs call it before they close the file.
    ~BandFile() override;
    void open_element_view();
    void close_element_view();
    // Rows written go to the file through a buffer of consecutive rows, and rows read come
    // through a read-ahead buffer, so a window that moves one row at a time does not cost two
    // file calls per row. flush() writes the buffered rows.
    void flush();
    long records() const { return std::max(rows_.records(), behind_first_ + behind_rows_ - 1); }
    void read_rows(long first, std::span<float> rows) override;
    void write_rows(long first, std::span<const float> rows) override;
    void read_values(long first, std::span<float> values) override;
    void write_values(long first, std::span<const float> values) override;
    const ProjectFile& file() const { return rows_.file(); }

  private:
    RecordFile& element_view();
    void read_mbf(const RecordFile& view, long record, std::span<float> values);
    void write_mbf(RecordFile& view, long record, std::span<const float> values);
    void drop_buffers();
    std::size_t row_values(long rows) const { return static_cast<std::size_t>(rows) * width(); }
    RecordFile rows_;
    std::optional<RecordFile> pairs_;
    std::vector<std::uint8_t> bytes_;  // one run in its stored form
    std::vector<float> ahead_, behind_;
    long ahead_first_ = 0, ahead_rows_ = 0;
    long behind_first_ = 0, behind_rows_ = 0;
};

}  // namespace kaldex::analysis
