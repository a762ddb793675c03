#pragma once
#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"
#include "services/UAManager.h"
#include "ui/LocManager.h"
#include "ui/Panel.h"
#include "ui/PanelManager.h"

// The game's own interface scene, loaded from data/scene/ui.json with the real panel and popup templates.
class UiSceneTest : public EngineTest {
protected:
    game::PanelManager* manager = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        game::UAManager::DeInit();
        engine::Input::Reset();
        engine::Templates::SetRoot(HAVLOK_DATA_DIR);
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::UAManager::DeInit();
        engine::Input::Reset();
        engine::Templates::SetRoot({});
        engine::Resources::SetRoot({});
    }

    // withLoc: a string table first, so the popups' labels have texts to show.
    void LoadUi(bool withLoc = false) {
        if (withLoc) scene().CreateGameObject("Loc")->AddComponent<game::LocManager>();
        engine::LogCapture log;
        engine::SceneLoadReport r =
            engine::SceneLoader::Load(scene(), std::filesystem::path(HAVLOK_DATA_DIR) / "scene" / "ui.json");
        ASSERT_TRUE(r.loaded);
        ASSERT_EQ(r.errors, 0);
        manager = game::PanelManager::Instance.get();
        ASSERT_NE(manager, nullptr);
    }

    game::Panel* P(game::PanelID id) const { return manager->panels()[static_cast<int>(id)].get(); }
    bool Active(game::PanelID id) const { return P(id)->gameObject()->activeSelf(); }
    std::string State(game::PanelID id) const { return P(id)->anim()->GetCurrentAnimatorStateInfo(0).name; }
    size_t Plays(game::PanelID id, const char* state) const { return P(id)->anim()->CountCalls("Play", state); }
    // Longer than any panel clip.
    void Settle() { Frames(30); }
    // Frames with input, as the host runs them.
    void InputFrames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Input::NextFrame();
            scene().RunFrame();
        }
    }
};
