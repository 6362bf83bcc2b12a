#pragma once
// Waiting for the engineer before the screen moves on.
#include <string>

#include "common/screen.h"

namespace kaldex::geometry {

// An empty line, "Press the <*> Key To Continue : " at column 11, then keys without echo until
// "*"; the "*" is echoed and the screen erased, so what follows starts on a clear screen.
void star_pause(Screen& s);

// A geometry file that cannot be read: the fault on the screen, the pause, and the menu notice.
// The caller then hands over to MENU, having written nothing.
void report_unreadable_geometry(Screen& s, const std::string& fault, int menu_column);

}  // namespace kaldex::geometry
