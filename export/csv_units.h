#pragma once
// The CSV tables in the units asked for: each column's heading names the unit its numbers are
// in, and a sink multiplies every number by its column's factor on the way to the file. In the
// project's units nothing changes.
#include <string>
#include <vector>

#include "common/units.h"
#include "export/tables.h"

namespace kaldex::exporting {

struct ColumnUnit {
    std::string heading;  // "M [kN-m]"
    double factor = 1;    // shown = project value × factor
};
ColumnUnit column_unit(const Column& c, const Units& units);

// Hands every cell on to `out`, numbers times their column's factor.
class ConvertingSink : public RowSink {
  public:
    ConvertingSink(RowSink& out, std::vector<double> factors)
        : out_(out), factors_(std::move(factors)) {}
    void integer(long v) override {
        ++column_;
        out_.integer(v);
    }
    void number(float v) override {
        const std::size_t c = column_++;
        out_.number(c < factors_.size() ? static_cast<float>(v * factors_[c]) : v);
    }
    void text(std::string_view v) override {
        ++column_;
        out_.text(v);
    }
    void blank() override {
        ++column_;
        out_.blank();
    }
    void end_row() override {
        column_ = 0;
        out_.end_row();
    }

  private:
    RowSink& out_;
    std::vector<double> factors_;
    std::size_t column_ = 0;
};

}  // namespace kaldex::exporting
