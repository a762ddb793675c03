#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Writes through a temporary file in the same folder that is renamed over the target, so a killed process
// leaves either the old or the new contents. Durable also fsyncs the temporary file and then the folder, so a
// power cut does too; without it the caller makes the file durable later (DiskSyncer). On failure the target
// is untouched and error says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         bool durable = true);
// Opens an unnamed file in folder for LinkWrittenFile; -1 where the file system has none (errno says why).
int OpenUnnamedFile(const std::filesystem::path& folder);
// Writes bytes to an unnamed file of OpenUnnamedFile and gives it the name file, which must not exist yet: the
// file appears only whole, and a killed process leaves nothing. Closes fd. On failure no file has that name and
// error says why.
bool LinkWrittenFile(int fd, const std::filesystem::path& file, std::string_view bytes, std::string& error);
// Temporary files of WriteFileAtomically are ".<name>.tmp-<pid>-<n>"; only a crash leaves one behind.
std::string AtomicTempPrefix(const std::filesystem::path& file);
bool IsAtomicTempName(std::string_view fileName);
// Reads a whole regular file of at most maxBytes; on failure returns false and error says why. A FIFO, device
// or folder under the name is refused without blocking.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string& error,
                   size_t maxBytes = SIZE_MAX);
// How many times ReadWholeFile was called in this process (game data, templates, saves): lets a test see that
// a stretch of frames touched no file.
long WholeFileReads();

// The game's own files under the save folder. Paths are relative with "/" and
// must stay inside the root: absolute paths, ".." parts and symlinks that lead
// out are refused with an error. Every failure is logged.
class PersistentData {
public:
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    static bool WriteAllBytes(std::string_view relPath, const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> ReadAllBytes(std::string_view relPath);
    static bool WriteAllText(std::string_view relPath, std::string_view text);
    static std::optional<std::string> ReadAllText(std::string_view relPath);  // drops a UTF-8 byte-order mark

    static bool Exists(std::string_view relPath);
    static bool DirectoryExists(std::string_view relFolder);  // "" is the root
    static bool CreateDirectory(std::string_view relFolder);
    // Files directly in the folder, as paths relative to the root, sorted.
    static std::vector<std::string> ListFiles(std::string_view relFolder = "");
    // Both succeed when there is nothing to delete; the root itself cannot be deleted.
    static bool Delete(std::string_view relPath);
    static bool DeleteDirectory(std::string_view relFolder);
};

}  // namespace engine
