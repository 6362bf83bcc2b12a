#pragma once
// A number edited in place on a row of an entry screen: the row up to the field, the value in
// the free numeric format, and whatever the row shows after it.
#include <functional>
#include <string>

#include "common/screen.h"

namespace kaldex::menu {

// The value as shown in a field of the given width (free format, blank padded to clear it).
std::string shown_value(float v, int width);

// Edits the value until an accepted one is typed, or Enter keeps an acceptable one; a refused
// value gets the bell and the field again. The row is re-printed with the accepted value, then a
// line end.
float edit_value(Screen& s, const std::string& prefix, float value, int width,
                 const std::function<bool(double)>& accepted, const std::string& after = "");

}  // namespace kaldex::menu
