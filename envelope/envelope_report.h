#pragma once
// The printed envelope and design report: a page header, then one block per beam with the
// envelopes at the nine stations and, in design mode, the steel and the stirrups. Blocks are
// not split across pages.
#include <array>
#include <optional>
#include <string>

#include "common/printer.h"
#include "envelope/member_block.h"
#include "envelope/member_forces.h"
#include "envelope/unit_factors.h"

namespace kaldex::envelope {

class EnvelopeReport {
  public:
    EnvelopeReport(Printer& printer, std::string project, std::string date, const UnitFactors& f,
                   bool design_mode);
    void member(const MemberBlock& block);

  private:
    void page_header();
    void station_row(const char* label, const std::array<float, kDesignStations>& values);
    void steel_row(const char* label, bool top);
    void design_rows(const MemberBlock& block);

    Printer& p_;
    std::string project_, date_;
    UnitFactors f_;
    bool design_mode_;
    int lines_ = 64;  // so that the first block opens a page
    const MemberBlock* block_ = nullptr;
};

// A station value of the envelope rows: "#######", or "#.#^^^^" from 10000000 up.
std::string envelope_value(float v);

}  // namespace kaldex::envelope
