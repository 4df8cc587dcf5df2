#pragma once
// The UI's fonts: DejaVu Sans regular and bold, looked up on the machine. Each file is opened once, on
// first use, and every pixel size asked for is a Font over that one face; all draw into one glyph atlas.
// When a face is missing the library says so once and text in that style is simply not drawn; measuring
// it gives zero.
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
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
    // How many font files are open (at most one per style, whatever the number of sizes).
    int OpenFaceCount() const;

    // The size the text takes with the style's wrapping inside maxWidth (unbounded by default).
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style,
                        float maxWidth = std::numeric_limits<float>::infinity());

    // The first folder of the search list holding fileName, joined with it; empty when none has it.
    static std::string FindFontFile(std::string_view fileName);

private:
    static constexpr int kStyles = 2;
    static int IndexOf(FontStyle style) { return style == FontStyle::Bold ? 1 : 0; }
    const std::string& PathOf(FontStyle style) const { return paths_[IndexOf(style)]; }
    // The style's face, opened at sizePx when this is its first use.
    FontFace* FaceFor(FontStyle style, int sizePx);

    std::array<std::string, kStyles> paths_;
    GlyphAtlas atlas_;
    // A face that failed to open stays null and marked tried, so it is not tried again every frame.
    std::array<std::unique_ptr<FontFace>, kStyles> faces_;
    std::array<bool, kStyles> tried_{};
    // Declared after the faces: the fonts refer to them and go first.
    std::map<std::pair<FontStyle, int>, std::unique_ptr<Font>> fonts_;
    TextLayout measureLayout_;
};

}  // namespace yc
