/*
 * Lays out the cover page from top to bottom: program title, framed project name and date, then
 * the table of units with its legend. Only the choice between metric and English units comes from
 * the configuration; the name and date come from the geometry. Nothing is kept between calls.
 */
#include "geometry_report_cover.h"

#include <string>

#include "geometry_report_box.h"
#include "geometry_report_line.h"

namespace kaldex::reports {

namespace {

// Each row is 50 characters wide to fit the rules drawn at column 16. Both unit tables need the
// same number of rows: the conditional in units_table can be looped over only while the two arrays
// have one type.
constexpr const char* kMetricUnits[] = {
    ": Modulus of Elasticity (E)         : Kg/cm2     :",
    ": Coordinates                       : mt         :",
    ": Dimensions (B,H)                  : cm         :",
    ": Inertia (I)                       : mt4        :",
    ": Area (A)                          : mt2        :",
    ": Forces and Shears                 : Kg         :",
    ": Moments                           : Kg-mt      :",
    ": Distributed Loads                 : Kg/mt      :",
    ": Uniform Temperature Change        : ^C         :",
    ": Linear Temperature Gradient per   :            :",
    ":               Height of Element   : ^C/mt      :",
    ": Coefficient of Thermal Expansion  : 1/^C       :",
    ": Displacements                     : cm         :",
    ": Rotations                         : Radians    :",
};

constexpr const char* kEnglishUnits[] = {
    ": Modulus of Elasticity (E)         : lb/in2     :",
    ": Coordinates                       : ft         :",
    ": Dimensions (B,H)                  : in         :",
    ": Inertia (I)                       : ft4        :",
    ": Area (A)                          : ft2        :",
    ": Forces and Shears                 : lb         :",
    ": Moments                           : lb-ft      :",
    ": Distributed Loads                 : lb/ft      :",
    ": Uniform Temperature Change        : ^F         :",
    ": Linear Temperature Gradient per   :            :",
    ":               Height of Element   : ^F/ft      :",
    ": Coefficient of Thermal Expansion  : 1/^F       :",
    ": Displacements                     : in         :",
    ": Rotations                         : Radians    :",
};

// "|" at `left`, the text centred in `room` columns after it, "|" at `right`.
void framed_centred(Printer& p, int left, int room, const std::string& s, int right) {
    // With bars at columns 9 and 70 the room is 60. A name of 11 characters gets 24.5 blanks,
    // rounded to 25, and so starts at column 35. A name longer than the room gets no blanks and
    // pushes the right bar outwards instead of being cut.
    PrintLine l;
    l.at(left, "|").blanks(centring_blanks(room, s.size())).text(s).at(right, "|");
    p.line(l.str());
}

void units_table(Printer& p, const Config& cfg) {
    const bool metric = cfg.metric();
    p.newline();
    p.line_at(54, metric ? "METRIC" : "ENGLISH");
    // The line stays open after this text, so that the second half of the units title lands beside
    // it.
    p.at(18, "PARAMETER");
    p.line_at(54, metric ? "SYSTEM " : "SYSTEM");
    p.rule('-', 50, 16);
    for (const char* row : metric ? kMetricUnits : kEnglishUnits) p.line_at(16, row);
    p.rule('-', 50, 16);
    p.newline();
    if (metric) {
        p.line_at(21, "Kg = Kilograms          cm = centimeters");
        p.newline();
        p.line_at(21, "^C = Degrees Celsius    mt = Meters");
    } else {
        p.line_at(20, "lb = Pounds                 in = inches");
        p.newline();
        p.line_at(20, "^F = Degrees Fahrenheit     ft = Feet");
    }
}

}  // namespace

void print_cover_page(Printer& p, const Geometry& g, const Config& cfg) {
    // The page is fed before the cover and not after it, because the geometry pages begin with a
    // form feed of their own.
    p.form_feed();
    p.newline();
    p.newline(7);
    p.rule('=', 79);
    p.line_at(18, "*** PLANE FRAMED STRUCTURES PROGRAM 'KALDEX' ***");
    p.rule('=', 79);
    p.newline();
    heading_box(p);
    p.newline(4);
    p.rule('_', 79);
    p.newline();
    p.line_at(33, "NAME OF PROJECT");
    p.line_at(33, "===============");
    framed_centred(p, 9, 60, g.name, 70);
    p.newline();
    p.line_at(38, "DATE");
    p.line_at(38, "====");
    framed_centred(p, 28, 22, g.date, 51);
    p.rule('_', 79);
    p.newline(2);
    units_table(p, cfg);
}

}  // namespace kaldex::reports
