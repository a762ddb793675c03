#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"

// Builds one object of the shipped scene, data/scene/main.json, by its name under "Managers", on its own,
// so that its data are checked without the rest of the scene. Returns the number of load errors (-1 when
// the object is not in the scene).
inline int LoadManagerFromShippedScene(engine::Scene& scene, const std::string& name) {
    namespace fs = std::filesystem;
    std::ifstream in(fs::path(HAVLOK_DATA_DIR) / "scene" / "main.json");
    nlohmann::json main = nlohmann::json::parse(in);
    for (const auto& root : main["objects"]) {
        if (root.value("name", "") != "Managers") continue;
        for (const auto& child : root["children"]) {
            if (child.value("name", "") != name) continue;
            fs::path file = fs::temp_directory_path() / ("havlok-run-" + name + "-" + std::to_string(::getpid()) + ".json");
            std::ofstream(file) << nlohmann::json{{"objects", {child}}}.dump();
            engine::Resources::SetRoot(HAVLOK_DATA_DIR);
            engine::Templates::SetRoot(HAVLOK_DATA_DIR);
            engine::SceneLoadReport r = engine::SceneLoader::Load(scene, file);
            fs::remove(file);
            return r.loaded ? r.errors : 1;
        }
    }
    return -1;
}
