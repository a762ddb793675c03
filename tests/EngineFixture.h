#pragma once
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Time.h"

// Starts every test on an empty scene with a fresh clock.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Scene::ResetCurrent(); }
    void TearDown() override { engine::Scene::ResetCurrent(); }
    engine::Scene& scene() { return engine::Scene::Current(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene().RunFrame(dt);
    }
};
