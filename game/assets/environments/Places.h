#pragma once
// The places a play scene can stand in, one row each, numbered by their place in the table (the
// number GameManager::Selected_Environment holds). Place 0 is the meadow (MeshMeadow); the others'
// meshes and skies are MeshPlaces'. A row says the place's name, its weather, and how the modes that
// draw a place at random treat it. Every count of places is this table's.
#include <array>
#include <cstddef>

namespace yc {

class Places {
public:
    enum class Weather { Clear, Rain, Snow };

    struct Row {
        const char* name;  // the template's root is "Environment_" + name
        Weather weather;
        bool twoPlayerDraw;  // the two-player mode may draw it
        int distanceShows;   // what the distance mode shows when it draws this place
    };

    // clang-format off
    static constexpr std::array<Row, 8> kRows{{
        {.name = "Meadow",     .weather = Weather::Clear, .twoPlayerDraw = true,  .distanceShows = 0},
        {.name = "ForestEdge", .weather = Weather::Clear, .twoPlayerDraw = true,  .distanceShows = 1},
        {.name = "Snowfield",  .weather = Weather::Snow,  .twoPlayerDraw = true,  .distanceShows = 2},
        {.name = "AutumnPark", .weather = Weather::Clear, .twoPlayerDraw = true,  .distanceShows = 4},
        {.name = "Moor",       .weather = Weather::Rain,  .twoPlayerDraw = true,  .distanceShows = 4},
        {.name = "Lakeside",   .weather = Weather::Rain,  .twoPlayerDraw = true,  .distanceShows = 5},
        {.name = "Marsh",      .weather = Weather::Rain,  .twoPlayerDraw = true,  .distanceShows = 5},
        {.name = "Canyon",     .weather = Weather::Clear, .twoPlayerDraw = false, .distanceShows = 7},
    }};
    // clang-format on
    static constexpr int kCount = static_cast<int>(kRows.size());

    static constexpr bool Valid(int place) { return place >= 0 && place < kCount; }
    // The place's row; place 0's for a number outside the table.
    static constexpr const Row& Of(int place) { return kRows[static_cast<std::size_t>(Valid(place) ? place : 0)]; }

    // How many places the two-player mode draws from, and the one its i-th draw stands for.
    static constexpr int TwoPlayerDrawCount() {
        int n = 0;
        for (const Row& r : kRows) n += r.twoPlayerDraw ? 1 : 0;
        return n;
    }
    static constexpr int TwoPlayerDraw(int i) {
        for (int place = 0; place < kCount; ++place)
            if (kRows[static_cast<std::size_t>(place)].twoPlayerDraw && i-- == 0) return place;
        return 0;
    }

    static constexpr bool DistanceShowsPlaces() {
        for (const Row& r : kRows)
            if (!Valid(r.distanceShows)) return false;
        return true;
    }
};
static_assert(Places::DistanceShowsPlaces(), "the distance mode shows a place of the table");

}  // namespace yc
