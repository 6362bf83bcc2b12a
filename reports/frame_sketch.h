#pragma once
// KALDEX10: the frame sketch, drawn on the printer and on the screen at the same time.
#include <string>

#include "common/program.h"

namespace kaldex::reports {

// After the sketch: on a terminal the menu would clear it at once, so the user sees it until a
// key is pressed; keys that are not typed (a script, a file) go on at once.
enum class AfterSketch { hand_over, wait_for_key };

// Reads GEOMETRY.DAT up to the joint coordinates, prints the sketch on both devices and hands
// over to MENU. The screen is not cleared: the sketch follows whatever stands there.
ProgramName frame_sketch(Environment& env, AfterSketch after);
inline ProgramName frame_sketch(Environment& env) {
    return frame_sketch(env, AfterSketch::hand_over);
}

}  // namespace kaldex::reports
