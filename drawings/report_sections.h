#pragma once
// The writers of the report's sections, each from the report's content into the page. The
// order they appear in is the list in report_sections.cpp.
#include "drawings/report_page.h"

namespace kaldex::drawings {

// The model as entered (model_tables.cpp).
void project_section(ReportPage& page, const ReportContent& c);
void joints_section(ReportPage& page, const ReportContent& c);
void members_section(ReportPage& page, const ReportContent& c);
void sections_section(ReportPage& page, const ReportContent& c);
void loads_section(ReportPage& page, const ReportContent& c);
void combinations_section(ReportPage& page, const ReportContent& c);

// The results (result_sections.cpp).
void conventions_section(ReportPage& page, const ReportContent& c);
void frame_section(ReportPage& page, const ReportContent& c);
void cases_section(ReportPage& page, const ReportContent& c);
void envelopes_section(ReportPage& page, const ReportContent& c);

// The envelope report's design (design_section.cpp).
void design_section(ReportPage& page, const ReportContent& c);

// "case-DEAD", the anchor of a case's section.
std::string case_id(int case_index);

}  // namespace kaldex::drawings
