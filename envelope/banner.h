#pragma once
// The title screen both envelope programs open with: rules of 78 "=", the title, the version
// banner and the framed project name.
#include <string>

#include "common/screen.h"

namespace kaldex::envelope {

struct BannerLayout {
    bool line_end_after_erase;
    const char* title;
    int title_column;
    int project_column;  // column of "PROJECT" and its underline
};

void show_banner(Screen& s, const BannerLayout& layout, const std::string& project);

}  // namespace kaldex::envelope
