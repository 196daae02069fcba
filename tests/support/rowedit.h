#pragma once
// Typing into the editor's masked rows as a user does.
#include <gtest/gtest.h>

#include <string>

#include "rt/qt/maskededit.h"

namespace velnor::test {

// Replaces a text in a row; the test fails when the row does not hold it.
inline void ReplaceInRow(rt::qt::MaskedEdit* row, const std::string& from, const std::string& to) {
    std::string t = row->Text();
    const size_t at = t.find(from);
    ASSERT_NE(at, std::string::npos) << t;
    t.replace(at, from.size(), to);
    row->SetText(t);
}

}  // namespace velnor::test
