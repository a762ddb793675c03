#pragma once
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, EditorLinux };

// Facts about the running application, set by the host.
struct Application {
    static inline std::filesystem::path persistentDataPath;
    static inline std::filesystem::path dataPath;
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline bool isEditor = false;
    static inline bool isMobilePlatform = false;
    static inline std::string version = "1.0.0";
    static inline std::string identifier = "com.havlok.game";
    static inline int targetFrameRate = 60;
    static inline bool quitRequested = false;

    static void Quit() { quitRequested = true; }
};

}  // namespace engine
