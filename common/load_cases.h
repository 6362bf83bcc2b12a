#pragma once
// The six load cases by name: the code that prefixes their files and how each screen that
// names a case writes it. The screens pad the titles differently, and each keeps its own.
#include <array>

namespace kaldex {

inline constexpr int kCases = 6;
inline constexpr int kSeismicCase = 4;
inline constexpr int kTemperatureCase = 5;

// The temperature case of a frame whose thermal coefficient is 0 has nothing to load it: the
// analysis, its reports, the results read back and the kaldex command all leave it out, with
// this reason.
inline constexpr bool temperature_case_left_out(int case_index, float alpha) {
    return case_index == kTemperatureCase && alpha == 0;
}
inline constexpr const char* kNoThermalCoefficient = "thermal coefficient is zero";

// The code of each case, index 1..6 (index 0 empty): the prefix of its files and the way every
// message, table, document and command line names the case ("DEAD").
inline constexpr std::array<const char*, kCases + 1> kCaseCodes = {"",     "DEAD", "LIVE", "WIND",
                                                                   "SISM", "TEMP", "EART"};

// How each screen writes the case.
struct LoadCaseNames {
    const char* name;               // "Dead Load": menu flags, load case selection
    const char* load_input_title;   // "[ DEAD LOAD ]": load input
    const char* title;              // "[  DEAD LOAD ]": load modification, results
    const char* analysis_title;     // "[  DEAD LOAD  ]": analysis chain
    const char* integration_title;  // "[  DEAD LOAD  ]": load integration
};

// Index 1..6 in case order; index 0 is empty.
inline constexpr LoadCaseNames kLoadCases[kCases + 1] = {
    {"", "", "", "", ""},
    {"Dead Load", "[ DEAD LOAD ]", "[  DEAD LOAD ]", "[  DEAD LOAD  ]", "[  DEAD LOAD  ]"},
    {"Live Load", "[ LIVE LOAD ]", "[  LIVE LOAD ]", "[  LIVE LOAD  ]", "[  LIVE LOAD  ]"},
    {"Wind Load", "[ WIND LOAD ]", "[  WIND LOAD ]", "[  WIND LOAD  ]", "[  WIND LOAD  ]"},
    {"Seismic Load", "[SEISMIC LOAD]", "[SEISMIC LOAD]", "[ SEISMIC LOAD]", "[ SEISMIC LOAD ]"},
    {"Temperature Change", "[TEMPERATURE]", "[ TEMPERATURE]", "[ TEMPERATURE ]", "[ TEMPERATURE ]"},
    {"Earth Load", "[ EARTH LOAD ]", "[ EARTH LOAD ]", "[  EARTH LOAD ]", "[  EARTH LOAD ]"},
};

inline constexpr const LoadCaseNames& load_case(int case_index) {
    return kLoadCases[case_index];
}

// One whole number per case, indexed by the case number 1..6: the marks of a case selection,
// the case flags of ENVELOPE.INF record 32. Brace-initialised in case order, DEAD first.
struct CaseFlags {
    std::array<int, kCases> in_case_order{};

    constexpr int& operator[](int case_index) {
        return in_case_order[static_cast<std::size_t>(case_index - 1)];
    }
    constexpr int operator[](int case_index) const {
        return in_case_order[static_cast<std::size_t>(case_index - 1)];
    }
    friend constexpr bool operator==(const CaseFlags&, const CaseFlags&) = default;
};

}  // namespace kaldex
