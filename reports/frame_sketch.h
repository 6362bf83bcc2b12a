#pragma once
// KALDEX10: the frame sketch, drawn on the printer and on the screen at the same time.
#include <string>

#include "common/program.h"

namespace kaldex::reports {

// Reads GEOMETRY.DAT up to the joint coordinates, prints the sketch on both devices and hands
// over to MENU. The screen is not cleared: the sketch follows whatever stands there.
ProgramName frame_sketch(Environment& env);

}  // namespace kaldex::reports
