/*
 * Draws the opening screen from top to bottom on an erased screen; the layout supplies what
 * differs between callers, while rule widths and version column stay fixed.
 */
#include "envelope/banner.h"

namespace kaldex::envelope {

void show_banner(Screen& s, const BannerLayout& layout, const std::string& project) {
    s.erase();
    if (layout.line_end_after_erase) s.newline();
    s.rule('=', 78);
    s.line_at(layout.title_column, layout.title);
    s.rule('=', 78);
    s.line_at(11, kVersionBanner);
    s.newline(2);
    s.line_at(layout.project_column, "PROJECT");
    s.line_at(layout.project_column, "=======");
    s.project_line(project);
    s.newline();
}

}  // namespace kaldex::envelope
