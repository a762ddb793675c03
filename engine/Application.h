#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, EditorLinux };

// The device's language setting. Chinese is a Chinese the device did not name as simplified or traditional.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
    Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian,
    Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown
};

// Whether the device can reach the internet, and how.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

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
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
    // The host and the tests switch it; the game only reads it.
    static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

    // Every address asked for, and those handed to the browser or store (web and store addresses only).
    static inline std::vector<std::string> requestedURLs;
    static inline std::vector<std::string> openedURLs;

    static void Quit() { quitRequested = true; }
    // Opens http, https, "market://" and "itms-apps://" addresses; anything else is refused and logged.
    static void OpenURL(const std::string& url);
};

}  // namespace engine
