#pragma once
// The tables of an export, defined once for every format: each table's name, its columns with
// their units, and the rows it sends, cell by cell, to a format's writer.
#include <string>
#include <string_view>
#include <vector>

#include "export/export_data.h"

namespace kaldex::exporting {

enum class Unit {
    none,
    length,
    force,
    moment,
    intensity,
    area,
    inertia,
    angle,
    per_length,
    section,
    // The natural modes': time, frequency and circular frequency, the same in every system;
    // mass in the project's coherent unit (force over acceleration), its square root (the
    // participation factors) and rotational inertia (mass times length squared).
    time,
    frequency,
    circular_frequency,
    mass,
    mass_root,
    rotational_inertia
};

// The unit's text in the project's unit system: metric m, kgf, kgf*m, kgf/m, m^2, m^4, rad,
// 1/m and cm for section sizes; English ft, lb, lb*ft, lb/ft, ft^2, ft^4, rad, 1/ft and in;
// s, Hz, rad/s; kgf*s^2/m (lb*s^2/ft) for mass. "" for none.
const char* unit_text(Unit u, bool metric);

struct Column {
    const char* name;
    Unit unit = Unit::none;
};

// Where a table's cells go. A blank cell has no value (a load column that does not apply).
class RowSink {
  public:
    virtual ~RowSink() = default;
    virtual void integer(long v) = 0;
    virtual void number(float v) = 0;
    virtual void text(std::string_view v) = 0;
    virtual void blank() = 0;
    virtual void end_row() = 0;
};

struct Table {
    const char* name;  // file name without ".csv"; key of the JSON array
    bool model;        // part of the model (else a result)
    std::vector<Column> columns;
    void (*rows)(const ExportData&, RowSink&);
    // Whether the export has the table at all (a table of a derived result that is missing or
    // stale is left out); none: always.
    bool (*present)(const ExportData&) = nullptr;
    bool in(const ExportData& d) const { return present == nullptr || present(d); }
};

// Every table in file order.
const std::vector<Table>& export_tables();

// The column's heading: "name [unit]", or the name alone.
std::string heading(const Column& c, bool metric);

// The columns of the result tables, first-order by case or second-order by combination: the
// column naming the state (`by`), then the joint or member and its values.
std::vector<Column> displacement_columns(const char* by);
std::vector<Column> end_action_columns(const char* by);
std::vector<Column> reaction_columns(const char* by);
std::vector<Column> station_columns(const char* by);

// A row of a result table: the state's name, the joint's or member's number, its values.
template <class Values>
void numbered_row(RowSink& s, std::string_view state, long item, const Values& values) {
    s.text(state);
    s.integer(item);
    for (const auto& v : values) s.number(static_cast<float>(v));
    s.end_row();
}

}  // namespace kaldex::exporting
