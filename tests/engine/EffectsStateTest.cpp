/*
 * Drives particle systems, audio cues, materials and meshes through the engine fixture, without
 * looking at any drawn or audible output. Playback tests advance game time in fixed frames and
 * then ask for the state; asset tests write small JSON files into a temporary folder, make it the
 * resource root and load from there. Cues and loaded assets sit in caches shared by the whole
 * process, so they are cleared between tests or at the point where a test is done with them.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/AudioCues.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Fixture whose Seconds helper turns a time into whole frames, rounded to the nearest: 0.4 s is 20
// frames of 0.02 s. The audio state and the material cache are static, so they are emptied here
// before the engine fixture takes down its own part.
class EffectsStateTest : public EngineTest {
protected:
    void TearDown() override {
        AudioCues::Reset();
        Material::ClearCache();
        EngineTest::TearDown();
    }
    // 1/50 s frames: one fixed step each, and times land exactly.
    void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f), 0.02f); }
};

TEST_F(EffectsStateTest, ABurstPlaysForItsDurationAndItsParticlesOutliveAStop) {
    GameObject* go = scene().CreateGameObject("Blood");
    auto* ps = go->AddComponent<ParticleSystem>();   // plays on awake
    // The system is already playing by now, so a change of duration or lifetime has to take effect
    // on a running one.
    ps->duration = 0.5f;
    ps->startLifetime = 0.2f;
    EXPECT_TRUE(ps->isPlaying());
    Seconds(0.4f);
    EXPECT_TRUE(ps->isEmitting());
    Seconds(0.2f);   // 0.6: emission over, particles still live
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // Emission ends at 0.5 s and a particle lives 0.2 s, so the last one is gone by 0.7 s. Until
    // then a burst that ran out by itself still counts as playing.
    Seconds(0.2f);   // 0.8: all gone
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());

    // A looping one plays until stopped; after the stop it is not playing but alive for the lifetime.
    ps->loop = true;
    ps->Play();
    Seconds(5);
    EXPECT_TRUE(ps->isPlaying());
    // Unlike a burst that runs out, an explicit stop ends isPlaying at once, while IsAlive holds
    // until the last particle dies. The checks at 0.1 s and 0.3 s lie on either side of the 0.2 s
    // lifetime.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.1f);
    EXPECT_TRUE(ps->IsAlive());
    Seconds(0.2f);
    EXPECT_FALSE(ps->IsAlive());

    // Stopping with clear kills it at once; time stands still while the game is paused.
    ps->Play();
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
    ps->loop = false;
    ps->Play();
    // Scaled time stands still, so three seconds of frames use up none of the half-second
    // duration.
    Time::timeScale = 0;
    Seconds(3);
    EXPECT_TRUE(ps->isPlaying());
}

// A parent's Play also starts the systems below it. Both have playOnAwake off, so the sparks can
// only be running because the parent started them.
TEST_F(EffectsStateTest, ChildrenFollowAndDisablingClears) {
    GameObject* root = scene().CreateGameObject("Explosion");
    auto* main = root->AddComponent<ParticleSystem>();
    main->playOnAwake = false;
    GameObject* child = scene().CreateGameObject("Sparks", root->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->duration = 2;
    main->Play();
    EXPECT_TRUE(sparks->isPlaying());
    Seconds(1.5f);
    // With false the system answers for itself alone; without an argument its children count too.
    // The sparks emit for 2 s, so at 1.5 s the two answers differ.
    EXPECT_FALSE(main->IsAlive(false));
    EXPECT_TRUE(main->IsAlive());   // the sparks still burn
    EXPECT_EQ(main->PlayCount(), 1);

    root->SetActive(false);
    EXPECT_FALSE(main->IsAlive());
    // The flag is read at each activation, not just the first, so turning it on while the object
    // is hidden is enough to restart the sparks. The parent's flag stays off.
    sparks->playOnAwake = true;
    root->SetActive(true);   // a pooled effect shown again starts over
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FLOAT_EQ(sparks->time(), 0);
}

TEST_F(EffectsStateTest, CuesHaveCategoriesLengthsAndVolumes) {
    const std::filesystem::path dir = TempFolder("audio");
    std::filesystem::create_directories(dir / "Resources" / "Audio");
    // The entry without a name is skipped and does not fail the load. The stream is a temporary
    // that closes at the end of this statement, so the file is complete before it is read.
    std::ofstream(dir / "Resources" / "Audio" / "AudioCues.json") << R"({"cues": [
        {"name": "Wep_Rico", "category": "SFX", "length": 0.4},
        {"name": "Music_Game", "category": "JQ_Music_Game", "length": 90, "loop": true},
        {"category": "SFX"},
        {"name": "Pickup_Loot", "category": "SFX"}]})";
    Resources::SetRoot(dir);
    ASSERT_TRUE(AudioCues::LoadDefinitions());
    // The definitions are in memory by now, and nothing below goes back to the files.
    std::filesystem::remove_all(dir);

    const AudioCues::CueId rico = AudioCues::Cue("Wep_Rico");
    EXPECT_EQ(AudioCues::Cue("Wep_Rico"), rico);
    EXPECT_EQ(AudioCues::Category(rico), "SFX");
    EXPECT_FLOAT_EQ(AudioCues::Duration(rico), 0.4f);
    // A looping cue reports 0 although its file gives 90, so a caller must not take 0 to mean that
    // the sound is over.
    EXPECT_FLOAT_EQ(AudioCues::Duration(AudioCues::Cue("Music_Game")), 0);   // loops

    AudioCues::PlaySound(rico);
    AudioCues::PlaySound("Music_Game");
    // An unknown name is no error: it gets a cue, counts as playing and enters the record. Without
    // a length it cannot run out by itself.
    AudioCues::PlaySound("Never_Defined");
    EXPECT_TRUE(AudioCues::IsSoundPlaying("Wep_Rico"));
    Seconds(0.5f);
    EXPECT_FALSE(AudioCues::IsSoundPlaying(rico));          // ran out
    EXPECT_TRUE(AudioCues::IsSoundPlaying("Music_Game"));   // loops on
    EXPECT_TRUE(AudioCues::IsSoundPlaying("Never_Defined"));   // no length: until stopped
    AudioCues::StopSound("Never_Defined");
    EXPECT_FALSE(AudioCues::IsSoundPlaying("Never_Defined"));

    AudioCues::SetCategoryVolume("SFX", 0.5f);
    AudioCues::SetGlobalVolume(0.5f);
    // Category and global volume multiply: 0.5 * 0.5 = 0.25. A category that was never set counts
    // as 1, so the music is left with the global 0.5.
    EXPECT_FLOAT_EQ(AudioCues::EffectiveVolume(rico), 0.25f);
    EXPECT_FLOAT_EQ(AudioCues::EffectiveVolume(AudioCues::Cue("Music_Game")), 0.5f);

    EXPECT_EQ(AudioCues::PlayCount("Wep_Rico"), 1);
    EXPECT_EQ(AudioCues::Played(), (std::vector<std::string>{"Wep_Rico", "Music_Game", "Never_Defined"}));
}

// The list of played names drops its oldest entries when it grows too long, so a long session
// cannot grow it without end, while the count for each cue goes on. After 1,001 plays the newest
// name must still be last.
TEST_F(EffectsStateTest, ThePlayRecordIsBoundedButCountsAreNot) {
    const AudioCues::CueId shot = AudioCues::Cue("Shot");
    for (int i = 0; i < 1000; ++i) AudioCues::PlaySound(shot);
    AudioCues::PlaySound("Last");
    EXPECT_EQ(AudioCues::PlayCount("Shot"), 1000);
    const std::vector<std::string> record = AudioCues::Played();
    EXPECT_LT(record.size(), 1000u);
    EXPECT_EQ(record.back(), "Last");
    AudioCues::Reset();
    EXPECT_EQ(AudioCues::PlayCount("Shot"), 0);
    EXPECT_TRUE(AudioCues::Played().empty());
    EXPECT_EQ(AudioCues::Cue("Shot"), shot);   // handles outlive a reset
}

TEST_F(EffectsStateTest, MaterialsLoadCopyAndLayUnderPropertyBlocks) {
    const std::filesystem::path dir = TempFolder("material");
    std::filesystem::create_directories(dir / "Resources" / "Materials");
    // Holds good and bad entries side by side. A colour given as a string and an offset with a
    // single number are left out one by one, and the rest of the material still loads. Three
    // colour numbers get an alpha of 1.
    std::ofstream(dir / "Resources" / "Materials" / "Hit.json")
        << R"({"shader": "Unlit", "colors": {"_Color": [1, 0, 0], "_Bad": "red"}, "floats": {"_Glow": 2},
              "textureOffsets": {"_MainTex": [0, 0.5], "_Worse": [1]}})";
    std::ofstream(dir / "Resources" / "Materials" / "Broken.json") << "not json";
    Resources::SetRoot(dir);

    std::shared_ptr<Material> hit = Material::Load("Materials/Hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit, Material::Load("Materials/Hit"));   // shared
    EXPECT_EQ(hit->name, "Hit");
    EXPECT_EQ(hit->shader, "Unlit");
    EXPECT_EQ(hit->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(hit->GetFloat("_Glow"), 2);
    EXPECT_FALSE(hit->HasProperty("_Bad"));
    EXPECT_EQ(hit->mainTextureOffset(), Vector2(0, 0.5f));
    // An offset that was never set reads as zero, so a dropped entry looks the same as an absent
    // one.
    EXPECT_EQ(hit->GetTextureOffset("_Worse"), Vector2(0, 0));
    // A file that does not parse and a file that is not there both give a null pointer instead of
    // an exception.
    EXPECT_FALSE(Material::Load("Materials/Broken"));
    EXPECT_FALSE(Material::Load("Materials/Missing"));
    std::filesystem::remove_all(dir);

    auto* r = scene().CreateGameObject("Body")->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMaterial(hit);
    // The first call makes a private copy for this renderer and puts it in the slot of the shared
    // material. Later calls return the same copy, so edits do not reach other users of the loaded
    // asset.
    Material* own = r->material();
    ASSERT_TRUE(own);
    own->SetMainColor(Color(0, 1, 0, 1));
    own->SetMainTextureOffset({0.25f, 0});
    EXPECT_EQ(hit->color(), Color(1, 0, 0, 1));   // the shared one is untouched
    EXPECT_EQ(hit->mainTextureOffset(), Vector2(0, 0.5f));
    EXPECT_EQ(r->material(), own);                // one copy, kept

    MaterialPropertyBlock block;
    const int tint = Shader::PropertyToID("_HighlightColour");
    EXPECT_EQ(Shader::PropertyToID("_HighlightColour"), tint);
    // Written by number and read back by name below, so both must lead to the same property. The
    // block lies over the material and is not merged into it, which is why the material does not
    // gain the property.
    block.SetColor(tint, Color(0.2f, 0.3f, 0.4f, 1));
    r->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_HighlightColour"), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_FALSE(own->HasProperty("_HighlightColour"));

    // Its own copy set as its shared material is no longer its own: the next ask makes another (and the first
    // copy goes). The shared one set twice is simply kept.
    r->SetSharedMaterial(r->sharedMaterial());
    EXPECT_EQ(r->sharedMaterial().get(), own);
    Material* second = r->material();
    EXPECT_NE(second, own);
    // The new copy is taken from the first one, not from the loaded asset, so it is green and not
    // red.
    EXPECT_EQ(second->color(), Color(0, 1, 0, 1));
    r->SetSharedMaterial(hit);
    r->SetSharedMaterial(hit);
    EXPECT_EQ(r->sharedMaterial(), hit);
    EXPECT_EQ(r->sharedMaterials.size(), 1u);
    // Setting the shared material gave up the private copy, so this call must make a new one and
    // not hand out the asset itself.
    EXPECT_NE(r->material(), hit.get());
}

TEST_F(EffectsStateTest, MeshesLoadSharedAndKeepTheirChannels) {
    const std::filesystem::path dir = TempFolder("mesh");
    std::filesystem::create_directories(dir / "Resources" / "Meshes");
    // Two of the four vertices are bad, one with a string among its numbers and one with only two
    // numbers.
    std::ofstream(dir / "Resources" / "Meshes" / "Fern.json")
        << R"({"vertices": [[0, 0, 0], [0, 1, 0.5], [1, "x", 0], [2, 0]]})";
    std::ofstream(dir / "Resources" / "Meshes" / "Broken.json") << "[1, 2";
    Resources::SetRoot(dir);
    // Has to exist before the load, since the lines about bad vertices are written while the file
    // is read.
    LogCapture log;
    std::shared_ptr<Mesh> fern = Mesh::Load("Meshes/Fern");
    ASSERT_TRUE(fern);
    EXPECT_EQ(fern, Mesh::Load("Meshes/Fern"));
    EXPECT_EQ(fern->name, "Fern");
    EXPECT_EQ(fern->vertexCount(), 2);   // the two bad vertices are dropped, each with a line
    // The second Load above came from the cache; parsing again would have logged four lines.
    EXPECT_EQ(log.Count("a vertex is not [x, y, z]"), 2u);
    EXPECT_FALSE(Mesh::Load("Meshes/Broken"));
    std::filesystem::remove_all(dir);
    // Drops only the cache's hold on the mesh. The test's own shared pointer keeps it alive for
    // the checks below.
    Mesh::ClearCache();

    // The version lets a user of the mesh notice changes, so it must rise by one for each accepted
    // write and stay put for a refused one.
    const int before = fern->version();
    fern->SetUVs(3, fern->vertices());
    EXPECT_EQ(fern->GetUVs(3)[1], Vector3(0, 1, 0.5f));
    EXPECT_EQ(fern->version(), before + 1);
    // This channel does not exist: the write is logged as an error and dropped, and reading the
    // channel gives an empty list.
    fern->SetUVs(8, fern->vertices());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no texture-coordinate channel 8"));
    EXPECT_TRUE(fern->GetUVs(8).empty());
    EXPECT_EQ(fern->version(), before + 1);
}

}  // namespace
