/*
 * Checks which folder is picked for the game's data and that it can be created. Each row of a
 * table puts its values into the process environment through a scoped guard, resolves the folder
 * and compares the path. The guard restores the old values at the end of the row, so rows affect
 * neither each other nor later tests. Creation is tried inside a temporary directory, once on a
 * missing nested path and once where a plain file is in the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/DataFolder.h"
#include "tests/support/ResultChecks.h"
#include "tests/support/TempDir.h"

namespace yc {
namespace {

namespace fs = std::filesystem;

// Sets the variables the folder is chosen from for one case, and puts the old values back after.
class Environment {
public:
    explicit Environment(const std::map<std::string, std::optional<std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // Copied before Set runs, because changing the environment may invalidate getenv's
            // pointer. An unset variable is kept as nullopt, apart from an empty one, so the
            // destructor can unset it again.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) Set(name, value);
    }

private:
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataFolder, TheFirstGivenPlaceWins) {
    const auto none = std::nullopt;
    struct Case {
        const char* what;
        std::optional<std::string> cli, dataDir, xdg, home;
        fs::path want;
    } cases[] = {
        {"command line first", "/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"empty command line is not given", "", "/env", "/xdg", "/home/u", "/env"},
        {"then YEWCREST_DATA_DIR", none, "/env", "/xdg", "/home/u", "/env"},
        {"then XDG_DATA_HOME", none, "", "/xdg", "/home/u", "/xdg/yewcrest"},
        {"a relative XDG_DATA_HOME is ignored", none, none, "rel", "/home/u", "/home/u/.local/share/yewcrest"},
        {"then HOME", none, none, none, "/home/u", "/home/u/.local/share/yewcrest"},
        {"relative paths are made absolute", "save/here", none, none, "/home/u", fs::current_path() / "save/here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Environment env({{"YEWCREST_DATA_DIR", c.dataDir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}});
        // In the fourth row the command line is absent and YEWCREST_DATA_DIR is empty, so /xdg is
        // used with yewcrest appended; the first two places are taken without that suffix.
        EXPECT_EQ(DataFolder::Resolve(c.cli), c.want);
    }
}

TEST(DataFolder, EnsureCreatesTheFolderOrSaysWhyNot) {
    test::TempDir dir("datafolder");
    std::string error;
    ASSERT_TRUE(test::Succeeded(DataFolder::Ensure(dir.path() / "share" / "yewcrest")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "share" / "yewcrest"));

    // The temporary stream closes at the end of this statement, so the file exists before Ensure
    // meets it.
    std::ofstream(dir.path() / "occupied") << "x";
    error = test::FailureOf(DataFolder::Ensure(dir.path() / "occupied"));
    EXPECT_NE(error.find("occupied"), std::string::npos) << error;
}

}  // namespace
}  // namespace yc
