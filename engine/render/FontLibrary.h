#pragma once
// The UI's fonts: DejaVu Sans regular and bold, looked up on the machine, opened per pixel size on first
// use, all drawing into one glyph atlas. When a face is missing the library says so once and text in that
// style is simply not drawn; measuring it gives zero.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextStyle.h"

namespace yc {

class FontLibrary {
public:
    // Looks for the faces in the usual font folders (and $YEWCREST_FONT_DIR first, when set).
    FontLibrary();
    // Uses exactly these files, e.g. for tests; an empty path leaves that style without a face.
    FontLibrary(std::string regularPath, std::string boldPath);
    ~FontLibrary();

    bool HasFace(FontStyle style) const { return !PathOf(style).empty(); }
    // The face at that size, opened now if needed; null when the style has no face.
    Font* Get(FontStyle style, int sizePx);
    GlyphAtlas& Atlas() { return atlas_; }

    // The size the text takes with the style's wrapping inside maxWidth (unbounded by default).
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style,
                        float maxWidth = std::numeric_limits<float>::infinity());

    // The first folder of the search list holding fileName, joined with it; empty when none has it.
    static std::string FindFontFile(std::string_view fileName);

private:
    const std::string& PathOf(FontStyle style) const { return style == FontStyle::Bold ? boldPath_ : regularPath_; }

    std::string regularPath_, boldPath_;
    GlyphAtlas atlas_;
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> fonts_;
    TextLayout measureLayout_;
};

}  // namespace yc
