/*
 * Finds the two font files on disk and hands out one Font per style and pixel size, made on
 * demand. Construction only settles the paths; Get opens a style's face through FaceFor on first
 * use, then caches the Font for each size in fonts_, or null if that failed. The fonts share
 * atlas_, and MeasureText goes through Get, so measuring can open files too.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/render/RenderLog.h"

namespace yc {
namespace {

constexpr std::string_view kRegularFile = "DejaVuSans.ttf";
constexpr std::string_view kBoldFile = "DejaVuSans-Bold.ttf";

// Earlier folders win. FindFontFile looks directly in each folder and not below it, so
// truetype/dejavu needs its own entry beside truetype.
std::vector<std::filesystem::path> SearchFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* own = std::getenv("YEWCREST_FONT_DIR")) folders.emplace_back(own);
    if (const char* data = std::getenv("XDG_DATA_HOME")) folders.emplace_back(std::filesystem::path(data) / "fonts");
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        folders.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    // Debian's fonts-dejavu-core, then the layouts of other distributions.
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                            "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
        folders.emplace_back(dir);
    }
    return folders;
}

}  // namespace

std::string FontLibrary::FindFontFile(std::string_view fileName) {
    std::error_code error;
    for (const auto& folder : SearchFolders()) {
        const auto candidate = folder / fileName;
        // With the error code passed in, a folder that is absent or unreadable counts as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    }
    return {};
}

FontLibrary::FontLibrary() : FontLibrary(FindFontFile(kRegularFile), FindFontFile(kBoldFile)) {
    if (!HasFace(FontStyle::Regular) || !HasFace(FontStyle::Bold)) {
        // With both files missing, only the regular one is named.
        RenderLog::Warning(std::string("text: ") + std::string(HasFace(FontStyle::Regular) ? kBoldFile : kRegularFile) +
                           " was not found in the font folders; that text will not be drawn. Install "
                           "fonts-dejavu-core or point YEWCREST_FONT_DIR at a folder holding DejaVu Sans.");
    }
}

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath)
    : paths_{std::move(regularPath), std::move(boldPath)} {}

FontLibrary::~FontLibrary() = default;

FontFace* FontLibrary::FaceFor(FontStyle style, int sizePx) {
    const int i = IndexOf(style);
    if (!tried_[i]) {
        // Set before the open, so a failure uses up the style's one try and leaves it without a
        // face at every later size.
        tried_[i] = true;
        Result<std::unique_ptr<FontFace>> opened = FontFace::Open(paths_[i], sizePx);
        if (opened) {
            faces_[i] = std::move(*opened);
        } else {
            RenderLog::WarningOnce("text: " + opened.Error() + "; that text will not be drawn");
        }
    }
    return faces_[i].get();
}

int FontLibrary::OpenFaceCount() const {
    return static_cast<int>(std::count_if(faces_.begin(), faces_.end(), [](const auto& f) { return f != nullptr; }));
}

Font* FontLibrary::Get(FontStyle style, int sizePx) {
    if (!HasFace(style)) return nullptr;
    // Clamped before the key is made, so sizes 0, -5 and 1 share one entry and the face's
    // assertion of at least 1 holds.
    sizePx = std::max(sizePx, 1);
    const auto key = std::make_pair(style, sizePx);
    const auto found = fonts_.find(key);
    // Null here means this size already failed.
    if (found != fonts_.end()) return found->second.get();
    std::unique_ptr<Font> font;
    if (FontFace* face = FaceFor(style, sizePx)) {
        Result<std::unique_ptr<Font>> opened = Font::Open(*face, sizePx, atlas_);
        if (opened) {
            font = std::move(*opened);
        } else {
            RenderLog::WarningOnce("text: " + opened.Error() + "; that text will not be drawn");
        }
    }
    // A size that failed stays null in the table, so it is not tried again every frame.
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

Vector2 FontLibrary::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
    Font* font = Get(style.font, style.sizePx);
    if (!font) return {0, 0};
    TextStyle measured = style;
    // With the default infinite maxWidth, a wrapping style is measured unwrapped and Layout gets
    // width 0; with maxWidth 200 it gets 200 and keeps its wrapping.
    measured.wrap = style.wrap && std::isfinite(maxWidth);
    measureLayout_.Layout(utf8, *font, measured.wrap ? maxWidth : 0.0f, 0.0f, measured);
    return measureLayout_.Size();
}

}  // namespace yc
