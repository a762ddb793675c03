// The preferences store read from prefs.json, or from a newer store left beside it by a kill: anything at all
// under either name opens, a damaged newer one never costs the store beside it, and whatever opened saves and
// opens again without an error.
#include <string>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"

namespace {

void OpenSaveAndReadBack(const std::filesystem::path& folder, bool besideAStore) {
    engine::LogCapture opening;
    if (!engine::PlayerPrefs::Open(folder)) fuzz::Finding("the save folder did not open");
    bool damaged = false;
    for (const engine::LogEntry& e : opening.Entries()) damaged |= e.level == engine::LogLevel::Error;
    if (besideAStore && damaged && engine::PlayerPrefs::GetInt("older", 0) != 1)
        fuzz::Finding("a damaged newer store cost the store beside it");
    engine::PlayerPrefs::SetString("fuzz", "kept");
    if (!engine::PlayerPrefs::Save()) fuzz::Finding("a store that opened did not save");
    engine::PlayerPrefs::Close();

    engine::LogCapture log;
    engine::PlayerPrefs::Open(folder);
    for (const engine::LogEntry& e : log.Entries())
        if (e.level != engine::LogLevel::Info) fuzz::Finding("the saved store did not read back: " + e.message);
    if (engine::PlayerPrefs::GetString("fuzz") != "kept") fuzz::Finding("a saved value was lost");
    engine::PlayerPrefs::Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = fuzz::Scratch("prefs");
    const std::filesystem::path folder = root / "save";

    std::filesystem::remove_all(folder);
    fuzz::Write(folder / engine::PlayerPrefs::FileName, data, size);
    OpenSaveAndReadBack(folder, false);

    std::filesystem::remove_all(folder);
    const std::string older = R"({"format": 1, "prefs": {"older": {"int": 1}}})";
    fuzz::Write(folder / engine::PlayerPrefs::FileName, reinterpret_cast<const uint8_t*>(older.data()), older.size());
    fuzz::Write(folder / (std::string(engine::PlayerPrefs::NewFilePrefix) + "3"), data, size);
    OpenSaveAndReadBack(folder, true);
    return 0;
}
