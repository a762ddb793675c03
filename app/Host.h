#pragma once
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AdMediationSdkStandIn;
class ConsentDialogStandIn;
class RemoteSettingsStandIn;
class SecondAdNetworkStandIn;
}  // namespace engine

namespace app {

// How the advertising stand-ins answer: every advertisement plays to its end; none answers (a show
// times out); every show fails; no internet.
enum class AdsMode { Always, Never, Fail, Offline };

struct HostOptions {
    std::string command = "play";
    int frames = -1;              // -1: until the levels are played (or the script ends), within a cap
    int levels = 3;               // levels the headless player completes before it stops
    std::filesystem::path script; // a scripted session instead of the headless player
    float dieAfter = -1;          // seconds into each run the headless player is struck down; < 0: never
    uint32_t seed = 1;
    std::filesystem::path saveDir;
    std::filesystem::path dataDir;
    float frameSeconds = 1.0f / 60.0f;
    AdsMode ads = AdsMode::Always;
};

// Reads the command line; nullopt (with a message on standard error) when it is wrong.
std::optional<HostOptions> ParseArgs(const std::vector<std::string>& args);
std::filesystem::path DefaultSaveDir();
std::filesystem::path DefaultDataDir(const std::filesystem::path& exe);

class Autoplay;
class HostScript;
struct LevelResult;

struct RunSummary {
    int frames = 0;
    int levelsStarted = 0;
    int deaths = 0;
    int levelsCompleted = 0;
    int revives = 0;
    std::vector<LevelResult> levels;
    float gameSeconds = 0;
    float realSeconds = 0;
    double worstFrameMs = 0;   // the longest frame measured on the wall clock, autoplay included
    int worstFrame = 0;        // which one it was, from 1
    int framesOver1Ms = 0;
    double worstFrameCpuMs = 0;   // the same on this thread's processor clock: what the game itself spent
    size_t objects = 0;
    bool interrupted = false;
};

// Boots the game from the data folder and runs frames; the preferences are saved on the way out.
class Host {
public:
    // What a player would see is written to out.
    explicit Host(HostOptions options, std::ostream& out = std::cout);
    ~Host();
    // False (logged) when the game or the script cannot be loaded.
    bool Boot();
    // One frame; false once the game asked to quit or an interrupt came.
    bool Step();
    RunSummary Run();
    void Quit();
    const HostOptions& Options() const { return options; }
    // The remote settings service of this session, whose update the host fires once start-up is done.
    engine::RemoteSettingsStandIn* RemoteSettings() const { return remoteSettings.get(); }
    // The advertising services of this session, answering as --ads says.
    engine::AdMediationSdkStandIn* AdMediation() const { return adMediation.get(); }
    engine::SecondAdNetworkStandIn* SecondAdNetwork() const { return secondAdNetwork.get(); }
    engine::ConsentDialogStandIn* ConsentDialog() const { return consentDialog.get(); }

    // The headless player has played its levels, or the script has ended.
    bool SessionDone() const;

    // Set by the interrupt handler.
    static volatile int interruptFlag;

private:
    HostOptions options;
    std::ostream& out;
    RunSummary summary;
    void InstallAdServices();

    std::shared_ptr<engine::RemoteSettingsStandIn> remoteSettings;
    std::shared_ptr<engine::AdMediationSdkStandIn> adMediation;
    std::shared_ptr<engine::SecondAdNetworkStandIn> secondAdNetwork;
    std::shared_ptr<engine::ConsentDialogStandIn> consentDialog;
    std::unique_ptr<Autoplay> autoplay;
    std::unique_ptr<HostScript> script;
    bool booted = false;
    bool quitDone = false;
};

int Main(int argc, char** argv);

}  // namespace app
