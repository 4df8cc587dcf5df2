/*
 * Checks that the value of --ads is validated during parsing, not later when the networks use it.
 * Parse returns an error message on failure and an empty result on success, so EXPECT_FALSE here
 * means accepted.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace yc {
namespace {

TEST(AdsCommandLine, AdsSettingsAreCheckedWhenTheCommandLineIsRead) {
    CommandLine good;
    EXPECT_FALSE(CommandLine::Parse({"--ads", "fill=0,latency=2,fail-show=0.5"}, good));
    EXPECT_EQ(good.ads, "fill=0,latency=2,fail-show=0.5");
    for (const char* bad : {"fill=1.5", "speed=3", ""}) {
        SCOPED_TRACE(bad);
        CommandLine out;
        const auto error = CommandLine::Parse({"--ads", bad}, out);
        ASSERT_TRUE(error);
        // The message has to name the option at fault.
        EXPECT_NE(error->find("--ads"), std::string::npos) << *error;
    }
    CommandLine missing;
    EXPECT_TRUE(CommandLine::Parse({"--ads"}, missing));
}

}  // namespace
}  // namespace yc
