#pragma once
// A console that shows nothing and has no keys: the analysis chain asks nothing, so it runs on
// it unattended (benchmark, tests that look only at files).
#include "common/console.h"

namespace kaldex {

class NullConsole : public Console {
  public:
    void write(std::string_view) override {}
    int read_key() override;  // throws EndOfInput
    void cursor_up(int) override {}
    void move_to(int, int) override {}
    void cursor_visible(bool) override {}
    void pause_briefly() override {}
};

}  // namespace kaldex
