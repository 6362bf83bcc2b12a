#include "loads/case_titles.h"

namespace kaldex::loads {

namespace {
const char* const kInputTitles[] = {"",
                                    "[ DEAD LOAD ]",
                                    "[ LIVE LOAD ]",
                                    "[ WIND LOAD ]",
                                    "[SEISMIC LOAD]",
                                    "[TEMPERATURE]",
                                    "[ EARTH LOAD ]"};
const char* const kModificationTitles[] = {"",
                                           "[  DEAD LOAD ]",
                                           "[  LIVE LOAD ]",
                                           "[  WIND LOAD ]",
                                           "[SEISMIC LOAD]",
                                           "[ TEMPERATURE]",
                                           "[ EARTH LOAD ]"};
const char* const kLabels[] = {"",
                               "Dead Load :",
                               "Live Load :",
                               "Wind Load :",
                               "Seismic Load :",
                               "Temperature Change :",
                               "Earth Load :"};
}  // namespace

std::string case_title(LoadProgram program, int case_index) {
    return program == LoadProgram::input ? kInputTitles[case_index]
                                         : kModificationTitles[case_index];
}

const char* selection_label(int case_index) {
    return kLabels[case_index];
}

}  // namespace kaldex::loads
