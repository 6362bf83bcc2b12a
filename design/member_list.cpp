/*
 * Splits the text at commas and expands each item, a number or a range, into member numbers.
 * Repeats are kept: "3,1-3" gives 3, 1, 2, 3.
 */
#include "design/member_list.h"

#include <charconv>

namespace kaldex::design {

namespace {
// The number must fill the whole item, so "4x", an empty item and a value too large for int all
// fail.
bool whole(std::string_view s, int& v) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    return error == std::errc() && end == s.data() + s.size() && v >= 1;
}
}  // namespace

bool parse_member_list(const std::string& text, std::vector<int>& out, std::string& fault) {
    out.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const std::size_t dash = item.find('-');
        int first = 0, last = 0;
        const bool good = dash == std::string_view::npos ? whole(item, first) && whole(item, last)
                                                         : whole(item.substr(0, dash), first) &&
                                                               whole(item.substr(dash + 1), last);
        // A single number has first equal to last and passes. On failure `out` still holds the
        // items before the bad one.
        if (!good || last < first) {
            fault = "\"" + std::string(item) + "\" is not a member number or a range such as 4-7";
            return false;
        }
        for (int m = first; m <= last; ++m) out.push_back(m);
    }
    return true;
}

}  // namespace kaldex::design
