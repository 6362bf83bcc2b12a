#pragma once
// One printed line built from texts placed at columns. A value wider than its field pushes
// what follows along the same line instead of breaking the line, so every entry of the
// report stays one line and the page count stays right.
#include <cmath>
#include <string>
#include <string_view>

namespace kaldex::reports {

class PrintLine {
  public:
    PrintLine& at(int column, std::string_view s) {
        if (column < 1) column = 1;  // column 0 of the layout tables means column 1
        if (static_cast<int>(text_.size()) < column - 1) text_.resize(column - 1, ' ');
        text_ += s;
        return *this;
    }
    PrintLine& text(std::string_view s) {
        text_ += s;
        return *this;
    }
    PrintLine& blanks(int n) {
        if (n > 0) text_.append(static_cast<std::size_t>(n), ' ');
        return *this;
    }
    const std::string& str() const { return text_; }

  private:
    std::string text_;
};

// Blanks that centre a text of `length` characters in `room` columns: the nearest whole
// number to half the free room, halves away from zero, never negative.
inline int centring_blanks(int room, std::size_t length) {
    const long pad = std::lround((static_cast<double>(room) - static_cast<double>(length)) * 0.5);
    return pad > 0 ? static_cast<int>(pad) : 0;
}

}  // namespace kaldex::reports
