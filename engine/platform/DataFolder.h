#pragma once
// Where the game keeps what it remembers: the settings store, the save file, the log.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace yc {

class DataFolder {
public:
    // The first one given of: the `--data-dir` value, $YEWCREST_DATA_DIR, $XDG_DATA_HOME/yewcrest,
    // $HOME/.local/share/yewcrest (the home folder of the user's account entry when HOME is unset).
    // Empty values count as not given; a relative $XDG_DATA_HOME is ignored, as the XDG rules say.
    // The result is absolute, so a later change of the working folder does not move it.
    static std::filesystem::path Resolve(std::optional<std::string> cliDir);

    // Creates the folder and its parents when missing; fails, with a message, when it cannot be a folder.
    static Result<> Ensure(const std::filesystem::path& folder);
};

}  // namespace yc
