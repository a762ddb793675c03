/*
 * Measures how far the device clock is from server time and holds back time-dependent actions
 * until that is known. ValidateTime asks the servers one after another, reads the date header of
 * each reply through ParseServerDate and stores the result in offsetSeconds, which GetRealTime
 * subtracts from the device clock. TimeBasedAction runs an action at once when validated is set
 * and queues it otherwise; ValidateTime empties the queue on each way out. ValidateTime is a
 * coroutine, so other code runs between its frames.
 */
#include "foundation/TimeValidator.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "foundation/Extensions.h"

namespace game {

namespace {
constexpr float kRequestTimeout = 5.f;   // seconds of frame time per server

// Runs of separators count as one and empty pieces are dropped. The pieces point into s, so its
// text must outlive them.
std::vector<std::string_view> Split(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t start = s.find_first_not_of(separators, i);
        if (start == std::string_view::npos) break;
        size_t end = s.find_first_of(separators, start);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(start, end - start));
        i = end;
    }
    return out;
}

// The whole word must be a number: "08" gives 8, while "8a", an empty word and a value too large
// for int give nothing.
std::optional<int> Int(std::string_view w) {
    int v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
    return v;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> Month(std::string_view w) {
    static constexpr std::array<std::string_view, 12> names = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (size_t m = 0; m < names.size(); ++m)
        if (SameLetters(w, names[m])) return static_cast<int>(m) + 1;
    return std::nullopt;
}

// Minutes east of universal time.
std::optional<int> Zone(std::string_view w) {
    if (SameLetters(w, "GMT") || SameLetters(w, "UTC") || SameLetters(w, "UT") || SameLetters(w, "Z")) return 0;
    if (w.size() == 5 && (w[0] == '+' || w[0] == '-')) {
        auto hh = Int(w.substr(1, 2)), mm = Int(w.substr(3, 2));
        if (!hh || !mm || *mm > 59) return std::nullopt;
        // "+0530" gives 5 * 60 + 30 = 330, and "-0800" gives -480.
        int minutes = *hh * 60 + *mm;
        return w[0] == '-' ? -minutes : minutes;
    }
    return std::nullopt;
}
}  // namespace

TimeValidator& TimeValidator::Instance() {
    static std::unique_ptr<TimeValidator> instance;
    if (!instance) instance = std::make_unique<TimeValidator>();
    return *instance;
}

engine::DateTime TimeValidator::GetRealTime() const {
    engine::DateTime now = engine::DeviceClock::Now();
    try {
        // The offset is device minus server: a device running 600 s ahead has +600, and taking
        // that away gives the server's time.
        return now.AddSeconds(-offsetSeconds);
    } catch (const std::exception&) {
        engine::Debug::LogError("[TimeValidator] clock offset " + Extensions::InvariantText(offsetSeconds) + " s is out of range; using the device time");
        return now;
    }
}

// An empty action is dropped here, so it never reaches the queue by this path.
void TimeValidator::TimeBasedAction(Action action, bool showBlocker) {
    if (!action) return;
    if (validated)
        action();
    else
        QueuedEvent.push_back(std::move(action));
}

void TimeValidator::RunQueuedEvents() {
    std::vector<Action> queued;
    // The list is swapped out first, so an action that queues another one adds to the fresh list
    // and does not disturb the loop.
    queued.swap(QueuedEvent);
    for (auto& action : queued)
        if (action) action();
    // The blocking popup is never raised here, so there is nothing to confirm.
    popupActivated = false;
}

// "15 Nov 1994 08:12:31 GMT", also with a two-digit year as "15-Nov-94" and with a "+hhmm" zone.
std::optional<engine::DateTime> TimeValidator::ParseServerDate(const std::string& header) {
    // The weekday before the comma is not checked, but a header without a comma is rejected.
    size_t comma = header.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::vector<std::string_view> words = Split(std::string_view(header).substr(comma + 1), " \t");
    std::vector<std::string_view> date, rest;
    // With hyphens the date is a single word and the time is the second one; with spaces the date
    // takes three words and the time is the fourth.
    if (!words.empty() && words[0].find('-') != std::string_view::npos) {
        date = Split(words[0], "-");
        rest.assign(words.begin() + 1, words.end());
    } else if (words.size() >= 3) {
        date.assign(words.begin(), words.begin() + 3);
        rest.assign(words.begin() + 3, words.end());
    }
    // What follows the date must be the time and at most one zone word.
    if (date.size() != 3 || rest.empty() || rest.size() > 2) return std::nullopt;
    std::vector<std::string_view> clock = Split(rest[0], ":");
    if (clock.size() != 3) return std::nullopt;

    auto day = Int(date[0]);
    auto month = Month(date[1]);
    auto year = Int(date[2]);
    auto hour = Int(clock[0]), minute = Int(clock[1]), second = Int(clock[2]);
    // A missing zone counts as universal time; an unknown one rejects the header.
    auto zone = rest.size() == 2 ? Zone(rest[1]) : std::optional<int>(0);
    if (!day || !month || !year || !hour || !minute || !second || !zone) return std::nullopt;
    // Decided by the width of the text, not its value: "94" becomes 1994, "50" 1950 and "49" 2049.
    if (date[2].size() == 2) *year += *year >= 50 ? 1900 : 2000;
    auto stamp = engine::DateTime::TryCreate(*year, *month, *day, *hour, *minute, *second, 0, engine::DateTimeKind::Utc);
    if (!stamp) return std::nullopt;
    // A zone east of universal time is ahead of it, so its minutes are taken off: 08:12 at +0530
    // is 02:42 universal time. A negative zone adds them.
    return engine::DateTime::TryCreate(stamp->Ticks() - *zone * engine::TimeSpan::TicksPerMinute,
                                       engine::DateTimeKind::Utc);
}

// The first server within cheatingOffset settles the matter and ends the run, whatever earlier
// servers said. Otherwise the differences of all usable answers are averaged. The callbacks are
// taken by value because they must last across the waits.
engine::Routine TimeValidator::ValidateTime(Action onSuccess, Action onFailure) {
    validated = false;
    int answered = 0;
    double sum = 0;
    const std::vector<std::string> servers = Servers;   // the list may change while a request waits
    for (const std::string& server : servers) {
        std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(server);
        request->SendWebRequest();
        float timer = 0;
        bool abandoned = false;
        while (!request->isDone()) {
            // Cleared again on each pass, since other code may have set it while this routine was
            // suspended.
            validated = false;
            timer += engine::Time::deltaTime;
            if (timer > kRequestTimeout) {
                abandoned = true;
                break;
            }
            co_await engine::NextFrame{};
            request->Poll();
        }
        if (abandoned || !request->error().empty()) {
            engine::Debug::Log("Failed to connect to " + server);
            continue;
        }
        std::optional<std::string> header = request->GetResponseHeader(DateHeader);
        // A reply without a readable date counts as no answer: it enters neither the sum nor the
        // count.
        if (!header) continue;
        std::optional<engine::DateTime> serverTime = ParseServerDate(*header);
        if (!serverTime) continue;
        engine::DateTime deviceTime = engine::DeviceClock::UtcNow();
        double difference = (deviceTime - *serverTime).TotalSeconds();
        // The sign does not matter here, and a difference of exactly cheatingOffset still passes.
        if (std::fabs(difference) <= cheatingOffset) {
            engine::Debug::Log("Device time: " + deviceTime.ToString() + " Server time: " + serverTime->ToString());
            if (onSuccess) onSuccess();
            offsetSeconds = 0;
            validated = true;
            // Runs after offsetSeconds and validated are set, so the queued actions see the new
            // state.
            RunQueuedEvents();
            co_return;
        }
        sum += difference;
        ++answered;
    }
    if (answered > 0) {
        if (onFailure) onFailure();
        // Differences of 3600 and 3610 s, both beyond cheatingOffset, give 3605. The offset is
        // stored before the queue runs, so queued actions already get corrected time from
        // GetRealTime.
        offsetSeconds = sum / answered;
        RunQueuedEvents();
        engine::Debug::Log("Time Offset = " + Extensions::InvariantText(offsetSeconds));
    } else {
        // With no usable answer the device clock is taken as it stands, and the caller is told of
        // success.
        if (onSuccess) onSuccess();
        offsetSeconds = 0;
        RunQueuedEvents();
    }
    validated = true;
}

}  // namespace game
