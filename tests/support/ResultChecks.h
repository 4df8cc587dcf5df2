#pragma once
// Checks of an engine call's Result in a test:
//   ASSERT_TRUE(test::Succeeded(call));         passes on success, prints the message on failure
//   EXPECT_NE(test::FailureOf(call).find("x"), std::string::npos);   the call must fail; its message
#include <gtest/gtest.h>

#include <string>

namespace yc::test {

template <class R>
::testing::AssertionResult Succeeded(const R& result) {
    if (result) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << result.Error();
}

// A success is a test failure here (reported at the call), and gives an empty message.
template <class R>
std::string FailureOf(const R& result) {
    EXPECT_FALSE(result) << "the call succeeded where it should fail";
    return result.Error();
}

}  // namespace yc::test
