#pragma once
#include <string>
#include <string_view>

namespace engine {

// Scene loading by name or build index. There is one scene: a load reloads it at the end of the frame,
// through Scene::Current().RequestReload(); the last request is kept for the host and tests.
class SceneManager {
public:
    static void LoadScene(std::string_view sceneName);
    static void LoadScene(int buildIndex);

    static const std::string& LastRequestedName() { return lastName; }
    static int LastRequestedIndex() { return lastIndex; }   // -1 when the last request was by name
    static int RequestCount() { return requests; }
    static void Reset();

private:
    static inline std::string lastName;
    static inline int lastIndex = -1;
    static inline int requests = 0;
};

}  // namespace engine
