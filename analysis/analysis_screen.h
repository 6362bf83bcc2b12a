#pragma once
// Screen pieces shared by the four analysis programs: title banner, project heading, case
// headings and progress lines rewritten in place.
#include <string>
#include <string_view>

#include "common/screen.h"

namespace kaldex::analysis {

// "[  DEAD LOAD  ]" ... "[  EARTH LOAD ]", case 1 to 6.
const char* case_title(int case_index);

// Erase-screen sequence, a rule of 79 "=", the title at its column, a rule, the version banner
// at its column. Some programs end a line right after the erase sequence.
void analysis_banner(Screen& s, int title_column, std::string_view title, int banner_column,
                     bool line_after_erase = false);
// "PROJECT" and its underline at column 37.
void project_heading(Screen& s);
// An empty frame line ("|" at columns 10 and 71) over which the project line is printed once
// the name has been read: call project_line_over_frame then.
void empty_project_frame(Screen& s);
void project_line_over_frame(Screen& s, std::string_view name);

// A progress line: text, n, arrow, total in the free numeric format, as "Processing Band
// Matrix 5 ---> 9 ", with the cursor put back to its first column, so the next progress line
// overwrites it; an empty line afterwards leaves the last one standing. The same line serves
// every step of a loop: the text and the arrow with the total are put together once, and each
// step writes only its count between them (a run writes thousands).
class ProgressLine {
  public:
    ProgressLine(std::string_view text, std::string_view arrow, long total);
    void show(Screen& s, long n);

  private:
    std::string line_;  // the text, room for the count, then the arrow and the total
    std::size_t text_size_;
    std::string tail_;
};

// A rule of 79 "~" and "CASE : " with the case title (no line end).
void case_heading(Screen& s, int case_index);
// "CASE : ", the title and, at column 39, "Member n ---> total", rewritten in place for every
// member of a case, its fixed parts put together once.
class CaseMemberProgress {
  public:
    CaseMemberProgress(Screen& s, int case_index, long total);
    void show(long n);

  private:
    Screen& screen_;
    int case_index_;
    long total_;
    bool counter_fits_;  // the counter's column 39 is reached on the case line
    ProgressLine line_;
};
// A message at column 39 of the case line, then a line end.
void case_message(Screen& s, std::string_view message);

inline constexpr const char* kDoesntExist = "DOESN'T EXIST";
inline constexpr const char* kThermalCoefficientZero = "THERMAL COEFFICIENT IS ZERO";

// The case heading of a case the analysis works; false, with kThermalCoefficientZero on the
// case line (after the bell when `ring_bell`), for the temperature case of a frame whose
// thermal coefficient is zero: the case has nothing to work on.
bool open_case(Screen& s, int case_index, float alpha, bool ring_bell = false);

}  // namespace kaldex::analysis
