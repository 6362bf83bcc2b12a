#pragma once
// The programs of the suite by name. A program hands over by returning one of these names, and
// a name can only be made from the list below, so a misspelt hand-over does not compile.
#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace kaldex {

// Every program one of the others can hand over to or start.
inline constexpr std::array<std::string_view, 18> kProgramNames = {
    "MENU",     "EMENU",    "KALDEXGI", "KALDEXGM", "KALDEXER", "KALDEXLI",
    "KALDEXLM", "KALDEXMX", "KALDEX06", "KALDEX07", "KALDEX08", "KALDEXRR",
    "KALDEXRV", "KALDEXGR", "KALDEX10", "KALDEXIN", "KALDEXEN", "KALDEXIS"};

class ProgramName {
  public:
    // No program: the session ends.
    constexpr ProgramName() = default;
    // Only at compile time, and only a name of the list: anything else fails to compile.
    consteval explicit ProgramName(const char* name) : name_(name) {
        if (std::find(kProgramNames.begin(), kProgramNames.end(), name_) == kProgramNames.end())
            throw "not a program of the suite";
    }

    // A program outside the list: the console test's probe, which chains to itself and to a
    // program that does not exist. The text must outlive the name.
    static ProgramName outside_suite(std::string_view name) {
        ProgramName p;
        p.name_ = name;
        return p;
    }

    constexpr std::string_view view() const { return name_; }
    constexpr bool none() const { return name_.empty(); }
    operator std::string() const { return std::string(name_); }

    friend constexpr bool operator==(ProgramName a, ProgramName b) { return a.name_ == b.name_; }
    friend constexpr bool operator==(ProgramName a, std::string_view b) { return a.name_ == b; }
    friend std::ostream& operator<<(std::ostream& os, ProgramName p) { return os << p.name_; }

  private:
    std::string_view name_;
};

namespace programs {
inline constexpr ProgramName kNone{};
inline constexpr ProgramName kMenu{"MENU"};
inline constexpr ProgramName kEnvelopeMenu{"EMENU"};
inline constexpr ProgramName kGeometryInput{"KALDEXGI"};
inline constexpr ProgramName kGeometryModification{"KALDEXGM"};
inline constexpr ProgramName kGeometryVerification{"KALDEXER"};
inline constexpr ProgramName kLoadInput{"KALDEXLI"};
inline constexpr ProgramName kLoadModification{"KALDEXLM"};
inline constexpr ProgramName kStiffnessMatrix{"KALDEXMX"};
inline constexpr ProgramName kFixedEndActions{"KALDEX06"};
inline constexpr ProgramName kDisplacements{"KALDEX07"};
inline constexpr ProgramName kEndActions{"KALDEX08"};
inline constexpr ProgramName kResultsReport{"KALDEXRR"};
inline constexpr ProgramName kResultsViewer{"KALDEXRV"};
inline constexpr ProgramName kGeometryReport{"KALDEXGR"};
inline constexpr ProgramName kFrameSketch{"KALDEX10"};
inline constexpr ProgramName kLoadIntegration{"KALDEXIN"};
inline constexpr ProgramName kEnvelopeDesign{"KALDEXEN"};
inline constexpr ProgramName kInstallation{"KALDEXIS"};
}  // namespace programs

}  // namespace kaldex
