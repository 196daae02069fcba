#include <gtest/gtest.h>

#include "course/coursebuilder.h"
#include "testsupport.h"

namespace velnor {
namespace {

TEST(CourseBuilderLabel, PadsToWidth) { EXPECT_EQ(FNTPLBL(5, 2), "T/Pnt#05"); }

}  // namespace
}  // namespace velnor
