#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the analytics SDK is started with. Its file form is XML:
//   <configuration><devKey>..</devKey><liveKey>..</liveKey><environment>0</environment></configuration>
// Elements may be missing (they keep these defaults); unknown elements are ignored.
struct AnalyticsConfiguration {
    static constexpr int DevelopmentEnvironment = 0;
    static constexpr int LiveEnvironment = 1;

    std::string devKey;
    std::string liveKey;
    int environment = DevelopmentEnvironment;

    // The key of the chosen environment.
    const std::string& ActiveKey() const { return environment == LiveEnvironment ? liveKey : devKey; }

    // nullopt, with the reason in error, when the text is not well-formed XML or not of this shape.
    static std::optional<AnalyticsConfiguration> FromXml(std::string_view xml, std::string& error);
};

}  // namespace engine
