// The preferences store read from prefs.json: anything at all under that name opens, and whatever opened
// saves and opens again without an error.
#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = fuzz::Scratch("prefs");
    const std::filesystem::path folder = root / "save";
    std::filesystem::remove_all(folder);
    fuzz::Write(folder / engine::PlayerPrefs::FileName, data, size);

    if (!engine::PlayerPrefs::Open(folder)) fuzz::Finding("the save folder did not open");
    engine::PlayerPrefs::SetString("fuzz", "kept");
    if (!engine::PlayerPrefs::Save()) fuzz::Finding("a store that opened did not save");
    engine::PlayerPrefs::Close();

    engine::LogCapture log;
    engine::PlayerPrefs::Open(folder);
    for (const engine::LogEntry& e : log.Entries())
        if (e.level != engine::LogLevel::Info) fuzz::Finding("the saved store did not read back: " + e.message);
    if (engine::PlayerPrefs::GetString("fuzz") != "kept") fuzz::Finding("a saved value was lost");
    engine::PlayerPrefs::Close();
    return 0;
}
