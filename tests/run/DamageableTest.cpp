#include <algorithm>
#include <string>
#include <vector>

#include "CombatFixture.h"
#include "engine/Collider.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "foundation/OrvUtils.h"
#include "screens/UI_WorldSpaceFlyout.h"

using namespace engine;
using namespace game;
using testing_support::Target;

namespace {

class DamageableTest : public testing_support::CombatTest {
protected:
    // Every hit of this test is (or is not) critical.
    void AlwaysCritical(bool yes) {
        design->criticalHitFrequency = yes ? 1 : 1000000;
    }
    static int ActiveLabels(PopupTextManager::PopupType type) {
        int n = 0;
        for (const auto& f : PopupTextManager::popupTextStacks[type]) n += f && f->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(DamageableTest, CriticalHitsFollowTheFrequency) {
    struct Case {
        int frequency;
        int lowest, highest;   // critical hits out of 1000
    };
    for (const Case c : {Case{1, 1000, 1000}, Case{10, 70, 130}, Case{4, 210, 290}}) {
        SCOPED_TRACE(c.frequency);
        design->criticalHitFrequency = c.frequency;
        Target* t = MakeTarget(10, 1e12);
        int critical = 0;
        for (int i = 0; i < 1000; ++i) {
            const double before = t->health;
            t->TakeDamage(i, 10, 10, 5, 0, false);
            critical += (before - t->health) > 10;
        }
        EXPECT_GE(critical, c.lowest);
        EXPECT_LE(critical, c.highest);
    }
}

TEST_F(DamageableTest, TheCriticalBonusComesAfterSuperCharge) {
    struct Case {
        const char* what;
        bool superCharge, critical;
        double taken;
    };
    const Case cases[] = {
        {"plain", false, false, 10},
        {"critical", false, true, 15},
        {"supercharged", true, false, 20},
        {"supercharged critical", true, true, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powerups->currentActivePowerup = c.superCharge ? PowerUpType::SuperCharge : PowerUpType::None;
        AlwaysCritical(c.critical);
        Target* t = MakeTarget(10);
        t->TakeDamage(1, 10, 10, 5, 0, false);
        EXPECT_DOUBLE_EQ(t->startingHealth - t->health, c.taken);
    }
}

TEST_F(DamageableTest, OneShotsHitsShareOneNumberAndTheNextShotOpensANewOne) {
    AlwaysCritical(false);
    Target* t = MakeTarget(10, 1e6);
    t->TakeDamage(7, 1500, 1500, 0, 0, false);
    t->TakeDamage(7, 700, 1500, 0, 0, false);   // a second pellet of shot 7
    ASSERT_EQ(t->activePopups.size(), 1u);
    UI_WorldSpaceFlyout* label = t->activePopups.front().label;
    ASSERT_TRUE(label);
    EXPECT_EQ(label->tmpLabel->text, "2.20K");
    EXPECT_EQ(ActiveLabels(PopupTextManager::PopupType::Normal), 1);

    t->TakeDamage(8, 10, 1500, 0, 0, false);
    EXPECT_EQ(t->activePopups.size(), 2u);
    EXPECT_EQ(ActiveLabels(PopupTextManager::PopupType::Normal), 2);

    // Once its flight ends a label is dropped, and its shot would open a fresh one.
    Frames(70);
    t->Step();
    EXPECT_TRUE(t->activePopups.empty());
}

TEST_F(DamageableTest, ALabelThatGoesAwayMidFlightIsDroppedAtTheNextTick) {
    AlwaysCritical(false);
    Target* t = MakeTarget(10, 1e6);
    t->TakeDamage(3, 10, 10, 0, 0, false);
    t->TakeDamage(4, 10, 10, 0, 0, false);
    ASSERT_EQ(t->activePopups.size(), 2u);
    t->Step();
    EXPECT_EQ(t->activePopups.size(), 2u);   // both still in the air
    Destroy(t->activePopups.front().label->gameObject());
    Frames(1);
    t->Step();
    ASSERT_EQ(t->activePopups.size(), 1u);
    EXPECT_EQ(t->activePopups.front().shotIndex, 4);
    // Shot 3 hits again: a new number, not the gone one.
    t->TakeDamage(3, 5, 10, 0, 0, false);
    ASSERT_EQ(t->activePopups.size(), 2u);
    EXPECT_EQ(t->activePopups.back().label->tmpLabel->text, "5");
}

TEST_F(DamageableTest, ManyShotsLabelsEndingInAnyOrderLeaveEveryOtherShotWithItsOwnNumber) {
    AlwaysCritical(false);
    Target* t = MakeTarget(10, 1e6);
    constexpr int kShots = 21;   // past two rounds of the eight-at-a-time look
    std::vector<UI_WorldSpaceFlyout*> shown(kShots);
    for (int shot = 0; shot < kShots; ++shot) {
        t->TakeDamage(shot, 100 + shot, 1000, 0, 0, false);
        shown[static_cast<size_t>(shot)] = t->activePopups.back().label;
    }
    // Ends from the front, the back and the middle, and ends of labels whose entries moved when others ended.
    const int ending[] = {0, 20, 5, 10, 1, 7, 16, 13};
    std::vector<bool> ended(kShots, false);
    for (int shot : ending) {
        shown[static_cast<size_t>(shot)]->gameObject()->SetActive(false);
        ended[static_cast<size_t>(shot)] = true;
        t->Step();
        EXPECT_EQ(t->activePopups.size(), static_cast<size_t>(std::count(ended.begin(), ended.end(), false)));
        // Each label still knows where its entry is, also the ones whose entries moved.
        for (size_t i = 0; i < t->activePopups.size(); ++i)
            EXPECT_EQ(PopupTextManager::HeldSlot(*t->activePopups[i].label), static_cast<int>(i)) << shot;
    }
    for (int shot = 0; shot < kShots; ++shot) {
        SCOPED_TRACE(shot);
        t->TakeDamage(shot, 1000, 1000, 0, 0, false);
        const auto entry = std::find_if(t->activePopups.begin(), t->activePopups.end(),
                                        [shot](const auto& e) { return e.shotIndex == shot; });
        ASSERT_NE(entry, t->activePopups.end());
        UI_WorldSpaceFlyout* label = entry->label;
        if (ended[static_cast<size_t>(shot)]) {
            EXPECT_EQ(label->tmpLabel->text, OrvUtils::Abbreviate(1000.0));   // a new number
        } else {
            EXPECT_EQ(label, shown[static_cast<size_t>(shot)]);
            EXPECT_EQ(label->tmpLabel->text, OrvUtils::Abbreviate(1100.0 + shot));
        }
    }
    EXPECT_EQ(t->activePopups.size(), static_cast<size_t>(kShots));
    EXPECT_EQ(ActiveLabels(PopupTextManager::PopupType::Normal), kShots);
}

TEST_F(DamageableTest, AShotAtEitherEndOfTheShownOnesOrPastThemFindsItsOwnNumber) {
    // Shots shown out of order: the lowest, the highest and the middle one are added to; shots past either
    // end open numbers of their own, and count as shown from then. Once every number ended, the next shots
    // start afresh.
    AlwaysCritical(false);
    Target* t = MakeTarget(10, 1e6);
    for (int shot : {5, 3, 9}) t->TakeDamage(shot, 10, 10, 0, 0, false);
    struct Case {
        int shot;
        size_t entries;
        const char* text;
    };
    const Case cases[] = {{9, 3, "11"}, {3, 3, "11"}, {5, 3, "11"}, {10, 4, "1"},
                          {2, 5, "1"},  {10, 5, "2"}, {2, 5, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        t->TakeDamage(c.shot, 1, 10, 0, 0, false);
        ASSERT_EQ(t->activePopups.size(), c.entries);
        const auto entry = std::find_if(t->activePopups.begin(), t->activePopups.end(),
                                        [&c](const auto& e) { return e.shotIndex == c.shot; });
        ASSERT_NE(entry, t->activePopups.end());
        EXPECT_EQ(entry->label->tmpLabel->text, c.text);
    }
    Frames(70);
    ASSERT_TRUE(t->activePopups.empty());
    for (int shot : {100, 100, 4, 4}) t->TakeDamage(shot, 1, 10, 0, 0, false);
    ASSERT_EQ(t->activePopups.size(), 2u);
    for (const auto& e : t->activePopups) EXPECT_EQ(e.label->tmpLabel->text, "2") << e.shotIndex;
}

TEST_F(DamageableTest, ShotsFarApartAndHitsOutOfOrderEachFindTheirOwnNumber) {
    // Shots a multiple of 1024 apart, shown newest, oldest, then between; and a shot first shown on one
    // target hitting another below that one's newest shot. Each later hit adds to its own shot's number.
    AlwaysCritical(false);
    Target* a = MakeTarget(10, 1e6);
    Target* b = MakeTarget(20, 1e6);
    for (int shot : {1000000 + 3 * 1024, 1000000, 1000000 + 1024}) a->TakeDamage(shot, 10, 10, 0, 0, false);
    b->TakeDamage(1000000 + 5 * 1024, 10, 10, 0, 0, false);
    b->TakeDamage(1000000 + 1024, 10, 10, 0, 0, false);   // shown on a already, new to b
    for (int shot : {1000000, 1000000 + 1024, 1000000 + 3 * 1024}) a->TakeDamage(shot, 1, 10, 0, 0, false);
    b->TakeDamage(1000000 + 1024, 2, 10, 0, 0, false);
    b->TakeDamage(1000000 + 3 * 1024, 5, 10, 0, 0, false);   // shown on a only
    ASSERT_EQ(a->activePopups.size(), 3u);
    for (const auto& e : a->activePopups) EXPECT_EQ(e.label->tmpLabel->text, "11") << e.shotIndex;
    ASSERT_EQ(b->activePopups.size(), 3u);
    for (const auto& e : b->activePopups) {
        const char* want = e.shotIndex == 1000000 + 1024 ? "12" : e.shotIndex == 1000000 + 3 * 1024 ? "5" : "10";
        EXPECT_EQ(e.label->tmpLabel->text, want) << e.shotIndex;
    }
}

TEST_F(DamageableTest, ALabelTakenByAnotherTargetIsNotAddedToByItsFormerShot) {
    AlwaysCritical(false);
    Target* a = MakeTarget(10, 1e6);
    Target* b = MakeTarget(20, 1e6);
    a->TakeDamage(0, 100, 100, 0, 0, false);   // a laser's ticks all carry index 0
    UI_WorldSpaceFlyout* first = a->activePopups.front().label;
    Frames(70);                                  // its flight ends; a has not ticked since
    b->TakeDamage(0, 7, 100, 0, 0, false);       // b's number takes the freed label
    ASSERT_EQ(b->activePopups.front().label, first);
    a->TakeDamage(0, 50, 100, 0, 0, false);
    EXPECT_EQ(first->tmpLabel->text, "7");
    EXPECT_NE(a->activePopups.front().label, first);
    EXPECT_EQ(a->activePopups.front().label->tmpLabel->text, "50");
}

TEST_F(DamageableTest, ATargetGoneBeforeItsNumbersEndIsNotToldOfTheirEnds) {
    // Its labels fly on after it is freed: ending, stopped or taken by another target, none may reach it.
    AlwaysCritical(false);
    Target* gone = MakeTarget(10, 1e6);
    Target* other = MakeTarget(20, 1e6);
    for (int shot = 0; shot < 3; ++shot) gone->TakeDamage(shot, 10, 10, 0, 0, false);
    UI_WorldSpaceFlyout* stopped = gone->activePopups[0].label;
    UI_WorldSpaceFlyout* taken = gone->activePopups[1].label;
    Destroy(gone->gameObject());
    Frames(1);
    stopped->gameObject()->SetActive(false);
    other->TakeDamage(7, 10, 10, 0, 0, false);
    ASSERT_EQ(other->activePopups.size(), 1u);
    EXPECT_EQ(other->activePopups.front().label, stopped);   // the first free one
    taken->Init({0, 1, 5}, 1, 0, 3.0);                        // started again by hand
    Frames(70);
    EXPECT_EQ(ActiveLabels(PopupTextManager::PopupType::Normal), 0);
    EXPECT_TRUE(other->activePopups.empty());
}

TEST_F(DamageableTest, AnInvulnerableTargetReactsButKeepsItsHealth) {
    AlwaysCritical(false);
    Target* t = MakeTarget(10);
    auto* body = t->gameObject()->AddComponent<SkinnedMeshRenderer>();
    auto normal = std::make_shared<Material>();
    t->hitMaterial = std::make_shared<Material>();
    body->SetSharedMaterial(normal);
    t->zombieRenderer = body;
    t->Init(std::nullopt, false, false);
    t->Invulnerable(true);

    t->TakeDamage(1, 30, 30, 0, 0, false);
    EXPECT_DOUBLE_EQ(t->health, 100);
    EXPECT_FLOAT_EQ(t->freezeTimer, 0.4f);
    EXPECT_EQ(body->sharedMaterial(), t->hitMaterial);   // the flash
    EXPECT_EQ(ActiveLabels(PopupTextManager::PopupType::Normal), 1);
    Frames(4);   // past 0.05 s
    EXPECT_EQ(body->sharedMaterial(), normal);

    // Back in its pool, the next use of this target is not shielded any more.
    t->gameObject()->SetActive(false);
    t->gameObject()->SetActive(true);
    EXPECT_FALSE(t->Invulnerable());
}

TEST_F(DamageableTest, ExplosionsTakeAShareOfTheStartingHealthAndKillCritically) {
    struct Case {
        double fraction;
        double left;
        bool dies;
    };
    for (const Case c : {Case{1, 0, true}, Case{0.4, 60, false}}) {
        SCOPED_TRACE(c.fraction);
        AudioCues::Reset();
        Target* t = MakeTarget(10);
        t->TakeExplosiveDamage(c.fraction, {0, 0, 0});
        EXPECT_DOUBLE_EQ(t->health, c.left);
        EXPECT_EQ(t->deaths, c.dies ? 1 : 0);
        EXPECT_EQ(AudioCues::PlayCount("SFX_OnDeath_Crit"), c.dies ? 1 : 0);
        EXPECT_GT(ActiveLabels(PopupTextManager::PopupType::Critical), 0);
    }
}

TEST_F(DamageableTest, AHitSplatsAtItsPivotOnlyWithASplatAPivotAndNoFire) {
    struct Case {
        const char* what;
        bool splat, pivot, burning;
        int splats;
    };
    const Case cases[] = {
        {"splat", true, true, false, 1},
        {"no splat", false, true, false, 0},
        {"no pivot", true, false, false, 0},
        {"burning", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PFXManager::recycledPFX.clear();
        AlwaysCritical(false);
        Target* t = MakeTarget(10, 1e6);
        const Vector3 pivotAt = t->pfxPivot->position();
        if (c.splat) t->bloodSplatPFX = Template::Load("PFX/ZombieDeath");
        if (!c.pivot) t->pfxPivot = nullptr;
        t->isBurning = c.burning;
        t->TakeDamage(1, 10, 10, 0, 0, false);
        EXPECT_EQ(PFXManager::recycledPFX["ZombieDeath"].PoolSize, c.splats);
        if (c.splats == 0) continue;
        GameObject* effect = Scene::Current().Find("ZombieDeath(Clone)");
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(Vector3::Distance(effect->transform()->position(), pivotAt), 0, 1e-5f);
    }
}

TEST_F(DamageableTest, ADeathRunsItsEffectsInOrderOnce) {
    AlwaysCritical(false);
    Target* t = MakeTarget(10, 20);
    int raised = 0;
    std::vector<std::string> heardBeforeOnDeath;
    bool effectBeforeOnDeath = false;
    t->OnDeath([&] {
        ++raised;
        heardBeforeOnDeath = AudioCues::Played();
        effectBeforeOnDeath = PFXManager::recycledPFX["ZombieDeath"].PoolSize == 1;
    });
    t->deathPFX = Template::Load("PFX/ZombieDeath");

    t->TakeDamage(1, 25, 25, 0, 0, false);
    EXPECT_EQ(t->deaths, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(camera->shakeTrauma, 0.5f);
    EXPECT_EQ(HapticsDevice::Played().Size(), 1u);
    // An ordinary kill starts the generic death cue twice and the voice once.
    EXPECT_EQ(AudioCues::PlayCount("Death_Generic"), 2);
    EXPECT_EQ(AudioCues::PlayCount("Enemy_VO_Death"), 1);
    EXPECT_EQ(PFXManager::recycledPFX["ZombieDeath"].PoolSize, 1);
    // The cues, then the death effect, then the target's own callback.
    EXPECT_EQ(heardBeforeOnDeath, (std::vector<std::string>{"Death_Generic", "Death_Generic", "Enemy_VO_Death"}));
    EXPECT_TRUE(effectBeforeOnDeath);

    // A lethal hit on a dying target still reacts, but nothing dies twice.
    t->TakeDamage(2, 25, 25, 0, 0, false);
    EXPECT_EQ(t->deaths, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(AudioCues::PlayCount("Death_Generic"), 2);
}

TEST_F(DamageableTest, ADeathSwitchesOffTheTargetsOwnCollider) {
    Target* t = MakeTarget(10, 5);
    auto* own = t->gameObject()->AddComponent<CapsuleCollider>();
    t->TakeExplosiveDamage(1, {});
    EXPECT_FALSE(own->enabled());
}

TEST_F(DamageableTest, BurningTicksOnceASecondFromItsFirstHit) {
    AlwaysCritical(false);
    consumables->isFireBullets = true;
    Target* t = MakeTarget(10, 1000);
    t->TakeDamage(1, 10, 10, 0, 0, false);
    EXPECT_TRUE(t->isBurning);
    EXPECT_DOUBLE_EQ(t->health, 990);
    // Ticks are of scaled time, counted by the target's own per-frame step.
    auto seconds = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) {
            Frames(1, 0.02f);
            t->Step();
        }
    };
    seconds(0.9f);
    EXPECT_DOUBLE_EQ(t->health, 990);   // not at once
    seconds(0.14f);
    EXPECT_NEAR(t->health, 940, 1e-3);   // 5 % of the starting health, a second after the first hit
    seconds(0.9f);
    EXPECT_NEAR(t->health, 940, 1e-3);
    seconds(0.14f);
    EXPECT_NEAR(t->health, 890, 1e-3);
}

TEST_F(DamageableTest, FreezingShowsTheFrozenLookUntilDeath) {
    roster->freezeMAT = std::make_shared<Material>();
    Target* t = MakeTarget(10, 10);
    auto* body = t->gameObject()->AddComponent<SkinnedMeshRenderer>();
    auto normal = std::make_shared<Material>();
    body->SetSharedMaterial(normal);
    t->zombieRenderer = body;
    t->Init(std::nullopt, false, false);

    t->FreezeGrenadeEffect();
    EXPECT_TRUE(t->isFrozen);
    EXPECT_EQ(body->sharedMaterial(), roster->freezeMAT);
    t->TakeExplosiveDamage(1, {});
    EXPECT_FALSE(t->isFrozen);
    EXPECT_EQ(body->sharedMaterial(), normal);
    t->FreezeGrenadeEffect();   // dying: no effect
    EXPECT_FALSE(t->isFrozen);
}

}  // namespace
