#include <gtest/gtest.h>

#include <string>

#include "engine/core/Result.h"

namespace yc {
namespace {

// A call whose value is itself text (a notice) must never read its failure's message as a value.
TEST(Result, TextValuesAndMessagesStayApart) {
    const Result<std::string> noted = std::string("moved it aside");
    ASSERT_TRUE(noted);
    EXPECT_EQ(*noted, "moved it aside");
    EXPECT_TRUE(noted.Error().empty());

    const Result<std::string> failed = Fail("cannot open");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "cannot open");

    const Result<> done;
    EXPECT_TRUE(done);
    const Result<> refused = Fail("in use");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Error(), "in use");
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureStops) {
    const Result<int> failed = Fail("no device");
    EXPECT_DEATH((void)failed.Value(), "the value of a failure was read");
}

}  // namespace
}  // namespace yc
