#pragma once
// Texts expected on the virtual terminal's screen, checked as a table: each at its row and
// column, as long as the text itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/virtual_terminal.h"

namespace kaldex::test {

struct TextAt {
    int row, column;
    std::string text;
};

inline void expect_texts(const VirtualTerminal& t, const std::vector<TextAt>& texts) {
    for (const TextAt& x : texts) {
        EXPECT_EQ(t.at(x.row, x.column, static_cast<int>(x.text.size())), x.text)
            << "row " << x.row << ", column " << x.column;
    }
}

}  // namespace kaldex::test
