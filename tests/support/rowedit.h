#pragma once
// Typing into the editor's masked rows as a user does.
#include <gtest/gtest.h>

#include <string>

#include "keyboard.h"
#include "rt/qt/maskededit.h"

namespace velnor::test {

// Overtypes a text in a row, key by key from where it stands (reached with
// Home and the arrow keys); the test fails when the row does not then hold it.
inline void ReplaceInRow(rt::qt::MaskedEdit* row, const std::string& from, const std::string& to) {
    std::string t = row->Text();
    const size_t at = t.find(from);
    ASSERT_NE(at, std::string::npos) << t;
    Key(row, Qt::Key_Home);
    for (size_t i = 0; i < at; ++i) Key(row, Qt::Key_Right);
    TypeKeys(row, to);
    t.replace(at, from.size(), to);
    ASSERT_EQ(row->Text(), t);
}

}  // namespace velnor::test
