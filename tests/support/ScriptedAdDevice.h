#pragma once
// A machine the ad layer sees the same way on every run: the network reachable, 8000 MB of
// memory with 2000 MB available (a memory file in `folder`), both ad networks fresh. Restore
// gives the real machine back.
#include <filesystem>

namespace yc::test {

class ScriptedAdDevice {
public:
    static void Use(const std::filesystem::path& folder);
    static void Restore();
};

}  // namespace yc::test
