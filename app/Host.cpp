#include "app/Host.h"

#include "app/Autoplay.h"
#include "app/HostScript.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "engine/AdMediationSdkStandIn.h"
#include "engine/AdShowScript.h"
#include "engine/AnalyticsLogFile.h"
#include "engine/AnalyticsSdkStandIn.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/ConsentDialogStandIn.h"
#include "engine/HeapPages.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/SecondAdNetworkStandIn.h"
#include "engine/Template.h"
#include "engine/Time.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace app {

volatile int Host::interruptFlag = 0;

namespace {
// Without --frames a session plays until its levels are done or its script ends, within this many frames
// a level (about five minutes of play at 60 frames a second).
constexpr int kFramesPerLevelCap = 20000;

void OnInterrupt(int) { Host::interruptFlag = 1; }

double ThreadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Usage() {
    std::cerr << "usage: havlok play [--levels N] [--frames N] [--seed S] [--save DIR] [--data DIR] [--ads MODE]\n"
                 "                   [--script FILE] [--die-after SECONDS]\n"
                 "  --ads always   every advertisement plays to its end (the default)\n"
                 "  --ads never    no advertisement answers; each show times out\n"
                 "  --ads fail     every advertisement fails to show\n"
                 "  --ads offline  no internet\n";
}
}  // namespace

std::filesystem::path DefaultSaveDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "havlok";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/havlok";
    return std::filesystem::current_path() / "havlok-save";
}

std::filesystem::path DefaultDataDir(const std::filesystem::path& exe) {
    // The build puts the program in build/<kind>/bin; the data sit at the top of the tree.
    std::error_code ec;
    auto dir = std::filesystem::weakly_canonical(exe, ec).parent_path();
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
        if (std::filesystem::exists(dir / "data" / "scene")) return dir / "data";
        dir = dir.parent_path();
    }
    return std::filesystem::current_path() / "data";
}

std::optional<HostOptions> ParseArgs(const std::vector<std::string>& args) {
    HostOptions o;
    size_t i = 1;
    if (i < args.size() && args[i].rfind("--", 0) != 0) o.command = args[i++];
    if (o.command != "play") {
        std::cerr << "havlok: unknown command '" << o.command << "'\n";
        Usage();
        return std::nullopt;
    }
    auto value = [&](const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            std::cerr << "havlok: " << flag << " needs a value\n";
            return std::nullopt;
        }
        return args[++i];
    };
    auto number = [&](const std::string& flag, const std::string& text, long long lo, long long hi)
        -> std::optional<long long> {
        try {
            size_t used = 0;
            long long v = std::stoll(text, &used);
            if (used == text.size() && v >= lo && v <= hi) return v;
        } catch (...) {
        }
        std::cerr << "havlok: " << flag << " takes a whole number from " << lo << " to " << hi << ", not '" << text
                  << "'\n";
        return std::nullopt;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--frames") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto n = number(a, *v, 0, 100000000);
            if (!n) return std::nullopt;
            o.frames = static_cast<int>(*n);
        } else if (a == "--levels") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto n = number(a, *v, 1, 100000);
            if (!n) return std::nullopt;
            o.levels = static_cast<int>(*n);
        } else if (a == "--die-after") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto n = number(a, *v, 0, 3600);
            if (!n) return std::nullopt;
            o.dieAfter = static_cast<float>(*n);
        } else if (a == "--script") {
            auto v = value(a);
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--seed") {
            auto v = value(a);
            if (!v) return std::nullopt;
            auto n = number(a, *v, 0, 4294967295ll);
            if (!n) return std::nullopt;
            o.seed = static_cast<uint32_t>(*n);
        } else if (a == "--save") {
            auto v = value(a);
            if (!v) return std::nullopt;
            o.saveDir = *v;
        } else if (a == "--data") {
            auto v = value(a);
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--ads") {
            auto v = value(a);
            if (!v) return std::nullopt;
            static const std::pair<const char*, AdsMode> modes[] = {
                {"always", AdsMode::Always}, {"never", AdsMode::Never}, {"fail", AdsMode::Fail}, {"offline", AdsMode::Offline}};
            bool known = false;
            for (const auto& [name, mode] : modes)
                if (*v == name) {
                    o.ads = mode;
                    known = true;
                }
            if (!known) {
                std::cerr << "havlok: --ads takes always, never, fail or offline, not '" << *v << "'\n";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            Usage();
            return std::nullopt;
        } else {
            std::cerr << "havlok: unknown option '" << a << "'\n";
            Usage();
            return std::nullopt;
        }
    }
    if (o.saveDir.empty()) o.saveDir = DefaultSaveDir();
    return o;
}

Host::Host(HostOptions o, std::ostream& out) : options(std::move(o)), out(out) {}

Host::~Host() { Quit(); }

bool Host::Boot() {
    if (!options.script.empty()) {
        std::string why;
        auto loaded = HostScript::Load(options.script, why);
        if (!loaded) {
            engine::Debug::LogError("[Host] " + why);
            return false;
        }
        script = std::make_unique<HostScript>(std::move(*loaded));
    }
    engine::UseLargeHeapPages();   // before the loading fills the heap
    engine::Scene::ResetCurrent();
    engine::Input::Reset();
    engine::Application::quitRequested = false;
    engine::Application::persistentDataPath = options.saveDir;
    engine::Application::dataPath = options.dataDir;
    engine::Resources::SetRoot(options.dataDir);
    engine::Templates::SetRoot(options.dataDir);
    engine::AudioCues::LoadDefinitions();
    engine::PersistentData::SetRoot(options.saveDir);
    if (!engine::PlayerPrefs::Open(options.saveDir)) {
        // Playing on would lose this session's progress, or the other session's.
        out << "havlok: the save folder " << options.saveDir.string()
            << " cannot be used (is another havlok running on it?)\n";
        return false;
    }
    engine::Random::InitState(options.seed);
    // A fresh record of what this session sends, not one an earlier session in the process still holds.
    engine::AnalyticsSdkStandIn::Install();
    engine::AnalyticsLogFile::Close();
    // The remote settings of this session: remote-settings.json of the save folder, when there is one.
    remoteSettings = engine::RemoteSettingsStandIn::Install();
    remoteSettings->LoadFromSaveFolder();
    InstallAdServices();

    auto sceneFile = options.dataDir / "scene" / "main.json";
    if (!std::filesystem::exists(sceneFile)) {
        engine::Debug::LogError("[Host] no scene description at " + sceneFile.string());
        return false;
    }
    engine::Scene& scene = engine::Scene::Current();
    auto loaded = std::make_shared<bool>(false);
    scene.SetLoader([sceneFile, loaded](engine::Scene& s) { *loaded = engine::SceneLoader::Load(s, sceneFile).loaded; });
    scene.ReloadNow();   // the start-up runs as the scene is created
    if (!*loaded) {
        // An empty scene would play nothing and report success.
        engine::Debug::LogError("[Host] the scene " + sceneFile.string() + " could not be loaded; not playing");
        return false;
    }
    // The service answers once the managers have subscribed, as it would on a later frame on a device.
    remoteSettings->FireUpdate();
    if (!script) autoplay = std::make_unique<Autoplay>(out, options.levels, options.dieAfter);
#ifdef __GLIBC__
    // The loading freed a great many small blocks, and glibc merges its fast free lists at the first larger
    // allocation after that, which would be in the first frame. Every mallopt call merges them first; this one
    // sets the fast lists' limit to the value it has by default.
    mallopt(M_MXFAST, static_cast<int>(64 * sizeof(size_t) / 4));
#endif
    engine::UseLargeHeapPages();   // whatever the loading grew the heap by
    booted = true;
    return true;
}

void Host::InstallAdServices() {
    using engine::AdShowScript;
    // The player answered the consent question yes, half a second after it came up, and the platform keeps
    // that answer for later sessions.
    consentDialog = engine::ConsentDialogStandIn::Install();
    consentDialog->reply = engine::ConsentDialogStandIn::Reply::Yes;
    consentDialog->replyFrames = 30;
    consentDialog->storedAnswer = true;
    adMediation = engine::AdMediationSdkStandIn::Install();
    secondAdNetwork = engine::SecondAdNetworkStandIn::Install();
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // An advertisement of two seconds: it opens, rewards near its end, and the player closes it.
    const AdShowScript watched{{{AdShowScript::Answer::Opened, 5},
                                {AdShowScript::Answer::Rewarded, 115},
                                {AdShowScript::Answer::Closed, 120}}};
    adMediation->rewardedShow = secondAdNetwork->rewardedShow = watched;
    switch (options.ads) {
        case AdsMode::Always: break;
        case AdsMode::Never:
            adMediation->rewardedShow = adMediation->interstitialShow = AdShowScript::Silent();
            secondAdNetwork->loadsByDefault = false;
            break;
        case AdsMode::Fail:
            adMediation->rewardedShow = AdShowScript::FailsToShow();
            adMediation->interstitialLoads = false;
            secondAdNetwork->loadsByDefault = false;
            break;
        case AdsMode::Offline:
            engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
            adMediation->interstitialLoads = false;
            secondAdNetwork->loadsByDefault = false;
            break;
    }
}

bool Host::Step() {
    if (!booted || quitDone) return false;
    if (interruptFlag) {
        summary.interrupted = true;
        return false;
    }
    engine::Input::NextFrame();
    // The frame guards every game callback; this keeps anything else that throws from ending the session.
    try {
        engine::Scene::Current().RunFrame(options.frameSeconds);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[Host] the frame failed: ") + e.what());
    }
    summary.frames++;
    try {
        if (autoplay) autoplay->Step();
        if (script) script->Step(out);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("[Host] the headless player failed: ") + e.what());
    }
    return !engine::Application::quitRequested;
}

bool Host::SessionDone() const {
    if (options.frames >= 0) return false;   // the frames asked for are played whole
    return (autoplay && autoplay->Done()) || (script && script->Done());
}

RunSummary Host::Run() {
    const int frames = options.frames >= 0 ? options.frames : kFramesPerLevelCap * std::max(options.levels, 1);
    for (int i = 0; i < frames && !SessionDone(); ++i) {
        // Wall time shows waits (a disk, a lock); processor time shows the game's own work, without the time the
        // system gave to other programs.
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ThreadCpuMs();
        bool more = Step();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        summary.worstFrameCpuMs = std::max(summary.worstFrameCpuMs, ThreadCpuMs() - cpuStart);
        if (ms > 1.0) ++summary.framesOver1Ms;
        if (ms > summary.worstFrameMs) {
            summary.worstFrameMs = ms;
            summary.worstFrame = i + 1;
        }
        if (!more) break;
    }
    summary.gameSeconds = engine::Time::time;
    summary.realSeconds = engine::Time::unscaledTime;
    summary.objects = engine::Scene::Current().ObjectCount();
    if (autoplay) {
        summary.levelsStarted = autoplay->LevelsStarted();
        summary.deaths = autoplay->Deaths();
        summary.levelsCompleted = autoplay->LevelsCompleted();
        summary.revives = autoplay->Revives();
        summary.levels = autoplay->Results();
    }
    Quit();
    return summary;
}

void Host::Quit() {
    if (!booted || quitDone) return;
    quitDone = true;
    // As the engine did: the application hears it is quitting, then the preferences are written.
    engine::Scene::Current().SendApplicationQuit();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Sync();
}

int Main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    auto options = ParseArgs(args);
    if (!options) return 2;
    if (options->dataDir.empty()) options->dataDir = DefaultDataDir(args.empty() ? "havlok" : args[0]);

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    Host host(*options);
    if (!host.Boot()) {
        std::cerr << "havlok: the game could not start; see the log above\n";
        return 1;
    }
    RunSummary s = host.Run();
    for (size_t i = 0; i < s.levels.size(); ++i) {
        const LevelResult& r = s.levels[i];
        std::ostringstream line;
        line << std::fixed << std::setprecision(1) << "havlok: level " << i + 1 << ": chapter " << r.chapter
             << ", level " << r.level << ", " << r.distance << " m in " << r.seconds << " s, "
             << (r.completed ? "the Havlok reached" : "the round lost") << std::setprecision(0) << ": " << r.kills
             << " kills, " << r.cash << " cash, " << r.experience << " experience, " << r.loot << " loot, "
             << r.deaths << " deaths, " << r.revives << " revives, " << r.grenades << " grenades, " << r.barrels
             << " barrels, " << r.pickups << " pickups";
        if (!r.boss.empty())
            line << std::setprecision(1) << "; boss " << r.boss << " fought for " << r.bossFightSeconds << " s, drop "
                 << (r.bossDrop.empty() ? "none" : r.bossDrop);
        line << "\n";
        std::cout << line.str();
    }
    int grenades = 0, barrels = 0, pickups = 0;
    for (const LevelResult& r : s.levels) grenades += r.grenades, barrels += r.barrels, pickups += r.pickups;
    std::cout << "havlok: " << s.levelsStarted << " levels started, " << s.levelsCompleted << " completed, "
              << s.deaths << " deaths, " << s.revives << " revives, " << grenades << " grenades, " << barrels
              << " barrels, " << pickups << " pickups\n";
    std::cout << "havlok: " << s.frames << " frames, " << s.gameSeconds << " s of game time"
              << (s.interrupted ? " (interrupted)" : "") << ", " << s.objects << " objects, worst frame "
              << s.worstFrameMs << " ms (frame " << s.worstFrame << ", " << s.framesOver1Ms << " over 1 ms; "
              << s.worstFrameCpuMs << " ms of processor time at most); saved to " << options->saveDir.string() << "\n";
    return 0;
}

}  // namespace app
