// yewcrest-icon DIR: paints the game's icon at every size of the hicolor theme into
// DIR/hicolor/NxN/apps/yewcrest.png, as the build's icon step does before installing them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/icon/IconPainter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: yewcrest-icon DIR\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    for (const int size : yc::IconPainter::kSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = root / "hicolor" / name / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "yewcrest-icon: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
            return 1;
        }
        if (const yc::Result<> saved = yc::IconPainter::Paint(size).SavePng((dir / "yewcrest.png").string()); !saved) {
            std::fprintf(stderr, "yewcrest-icon: %s\n", saved.Error().c_str());
            return 1;
        }
    }
    return 0;
}
