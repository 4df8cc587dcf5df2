#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/platform/SystemInfo.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

TEST(SystemInfoMemInfo, AFieldIsFoundWhateverItsCaseAndBlanksAndTheLastLineWins) {
    test::TempDir dir("meminfo");
    const std::string file = (dir.path() / "meminfo").string();
    struct Case {
        const char* content;
        std::optional<long long> kb;
    } cases[] = {
        {"MemTotal:  8000000 kB\nMemAvailable:   2048000 kB\n", 2048000},
        {"  mem Available :\t512 kB\n", 512},                       // blanks and case do not matter
        {"MemAvailable: 100 kB\nMemAvailable: 200 kB\n", 200},      // the last figure stands
        {"MemAvailable: 100 kB\nMemAvailable: none\n", 100},        // a line without digits is skipped
        {"MemTotal: 8000000 kB\nMemFree: 100 kB\n", std::nullopt},  // an old kernel: no such field
        {"MemAvailable: 99999999999999999999 kB\n", std::nullopt},  // too large to hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        std::ofstream(file, std::ios::trunc) << c.content;
        const SystemInfo::MemInfoFigure figure = SystemInfo::ReadMemInfoKb("memavailable", file);
        EXPECT_TRUE(figure.fileRead);
        EXPECT_EQ(figure.kb, c.kb);
    }
    EXPECT_FALSE(SystemInfo::ReadMemInfoKb("memavailable", (dir.path() / "missing").string()).fileRead);
}

}  // namespace
}  // namespace yc
