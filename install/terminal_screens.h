#pragma once
// Selection 1: the terminal list, where a terminal is chosen, modified or added.

namespace kaldex::install {

class Installation;

// The terminal screens until 0 is typed. Edited entries are written to the terminal table at
// once; the sequences of the chosen terminal go into records 2 to 5 on leaving, and the
// installation drives the screen with them from the moment the terminal is chosen.
void define_screen_sequences(Installation& st);

}  // namespace kaldex::install
