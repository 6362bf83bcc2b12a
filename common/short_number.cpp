/*
 * Lets snprintf's %g pick the notation, cutting text beyond 31 characters.
 */
#include "common/short_number.h"

#include <cstdio>

namespace kaldex {

std::string short_number(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    return text;
}

}  // namespace kaldex
