#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace yc::test {
namespace {

namespace fs = std::filesystem;

fs::path BaseFolder() {
    if (const char* base = std::getenv("YEWCREST_TEST_TMP"); base && *base) return base;
    return fs::temp_directory_path();
}

}  // namespace

TempDir::TempDir(const std::string& label) {
    const fs::path base = BaseFolder();
    fs::create_directories(base);
    std::string pattern = (base / ("yc-" + label + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = name.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken the write bit off a folder to see a failure; give it back so removal works.
    // Each folder is fixed before the walk descends into it; links are not followed.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->symlink_status(ec).type() == fs::file_type::directory) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
    }
    fs::remove_all(path_, ec);
}

std::string ReadFileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace yc::test
