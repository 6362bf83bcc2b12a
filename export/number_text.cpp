/*
 * Writes numbers with std::to_chars, which ignores the locale, so the decimal sign stays a point
 * whatever the user's settings; both buffers hold the longest text possible.
 */
#include "export/number_text.h"

#include <charconv>

namespace kaldex::exporting {

void append_number(std::string& out, float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void append_integer(std::string& out, long long v) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::string number_text(float v) {
    std::string s;
    append_number(s, v);
    return s;
}

}  // namespace kaldex::exporting
