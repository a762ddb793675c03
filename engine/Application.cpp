/*
 * Filters outgoing addresses by scheme, ignoring case, and records every request as well as the
 * ones that pass.
 */
#include "engine/Application.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // Keeps std::equal from reading past the end of a text shorter than the prefix.
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // above 127, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}
}  // namespace

void Application::OpenURL(const std::string& url) {
    requestedURLs.push_back(url);
    // Only the browser and the app stores: a data-driven address must not start anything else.
    for (std::string_view scheme : {"http://", "https://", "market://", "itms-apps://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            openedURLs.push_back(url);
            Debug::Log("[Application] opening " + url);
            return;
        }
    Debug::LogWarning("[Application] refused to open '" + url + "': not a web or store address");
}

}  // namespace engine
