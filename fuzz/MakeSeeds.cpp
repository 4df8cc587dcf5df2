// Writes the seed corpora of the fuzz targets into the folder given: save records and a settings store
// made by the game's own writers, so the fuzzers start from files the game really reads.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataFileSerializer.h"

namespace fs = std::filesystem;

static void Write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // An output stream does not create missing folders, so they must exist before it opens. Binary
    // mode keeps the bytes from being altered by newline translation on Windows.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: yewcrest_fuzz_seeds FOLDER\n");
        return 2;
    }
    const fs::path out = argv[1];
    Write(out / "savefile" / "defaults", yc::DataFileSerializer::Serialize(yc::DataFile{}));
    // Two records, one all defaults and one with play results. Fields not named here keep their
    // defaults.
    Write(out / "savefile" / "played", yc::DataFileSerializer::Serialize(yc::DataFile{.sensivity = 3.5f,
                                                                                      .music_volume = 0.25f,
                                                                                      .sound_volume = 0.0f,
                                                                                      .bs_arcade = 4321,
                                                                                      .bs_time = 7,
                                                                                      .bs_distance = 81.5f}));
    // The store is built in a work folder of its own and only the finished file is copied out, so
    // anything else written beside it stays out of the corpus.
    const fs::path store = out / "store-work" / "settings.db";
    // Clears what an interrupted run may have left, so old keys cannot end up in the seed.
    // Removing a folder that is not there is no error.
    fs::remove_all(store.parent_path());
    fs::create_directories(store.parent_path());
    if (const auto opened = yc::PlayerPrefs::Open(store); !opened) {
        std::fprintf(stderr, "yewcrest_fuzz_seeds: %s\n", opened.Error().c_str());
        return 1;
    }
    // Integer, float and string entries, so the seed holds a value from each of these setters.
    yc::PlayerPrefs::SetInt("TotalCoins", 300);
    yc::PlayerPrefs::SetInt("unlocklevel", 4);
    yc::PlayerPrefs::SetFloat("Volume", 0.5f);
    yc::PlayerPrefs::SetString("PlayerName", "Robin");
    // Closed before the copy, so the file is not copied while the store is still open.
    yc::PlayerPrefs::Close();
    fs::create_directories(out / "store");
    // Without overwrite_existing, a second run into the same folder would fail here on the file
    // from the first.
    fs::copy_file(store, out / "store" / "settings.db", fs::copy_options::overwrite_existing);
    fs::remove_all(store.parent_path());
    return 0;
}
