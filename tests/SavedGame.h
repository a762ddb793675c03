#pragma once
#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"

// A save folder whose game is at the given chapter and level (both counted from 0), as a player left it.
inline bool WriteSaveAt(const std::filesystem::path& save, int chapter, int level) {
    engine::PlayerPrefs::Open(save);
    engine::PlayerPrefs::SetInt("HighestChapter", chapter);
    engine::PlayerPrefs::SetInt("CurrentChapter", chapter);
    engine::PlayerPrefs::SetInt("NewCurrentSafeHouse_" + std::to_string(chapter), level);
    bool saved = engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    return saved;
}
