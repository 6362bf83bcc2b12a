#pragma once
// The geometry as the load programs need it, and the helpers that read the frame.
#include <optional>

#include "common/config.h"
#include "common/geometry.h"
#include "common/program.h"
#include "common/program_names.h"
#include "common/screen.h"

namespace kaldex::loads {

// Reads GEOMETRY.DAT up to the members (name, date, counts, thermal coefficient, member
// lengths, cosines and sections). An empty file is a frame without joints and members.
// A missing or damaged file throws DataError.
Geometry read_load_geometry(const Config& cfg);
// The same, or std::nullopt after the fault has been shown: the program then hands over to
// the menu without having touched any file.
std::optional<Geometry> geometry_or_fault(Screen& s, const Config& cfg);

// The work of a load program: its session, LoadSession(env, frame).run(), on the project's frame
// read first; when the frame cannot be read, the fault shown with the program's editor style
// and the hand-over to the menu.
template <class LoadSession>
ProgramName run_on_frame(Environment& env, const EditorStyle& style) {
    Screen s(env.console, env.config, style);
    const std::optional<Geometry> g = geometry_or_fault(s, env.config);
    if (!g) return programs::kMenu;
    return LoadSession(env, *g).run();
}

}  // namespace kaldex::loads
