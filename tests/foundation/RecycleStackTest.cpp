/*
 * Checks RecycleStack, a pool that hands out its queued objects oldest first, makes a copy of the
 * template when none fits, and switches returned objects off before queuing them at the tail. The
 * fixture writes two small templates into a temporary directory and loads them before each test.
 * Two counts are kept apart: PoolSize is the number of objects the pool has made and does not fall
 * when one is destroyed, while NumAvailable counts the live ones in the queue. Destroyed objects
 * exist until the frame ends, so tests call Frames(1) to see them gone.
 */
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "foundation/RecycleStack.h"

using engine::GameObject;
using engine::Template;
using game::RecycleStack;

namespace {

class RecycleStackTest : public EngineTest {
protected:
    std::filesystem::path dir;
    // orb is active by default and sleeper is not, which lets a test tell the template's own flag
    // from what the pool sets.
    Template orb, sleeper;

    void SetUp() override {
        EngineTest::SetUp();
        // Process id and test name keep tests running at the same time out of each other's files.
        // Leftovers under the same path are removed first.
        dir = std::filesystem::temp_directory_path() /
              ("havlok_pool_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "templates/Pool");
        std::ofstream(dir / "templates/Pool/Orb.json") << R"({"name": "Orb"})";
        std::ofstream(dir / "templates/Pool/Sleeper.json") << R"({"name": "Sleeper", "active": false})";
        // The root has to be set before Load, which finds "Pool/Orb" as templates/Pool/Orb.json
        // below it.
        engine::Templates::SetRoot(dir);
        orb = Template::Load("Pool/Orb");
        sleeper = Template::Load("Pool/Sleeper");
        // A fatal failure in SetUp keeps the test body from running with templates that did not
        // load.
        ASSERT_TRUE(orb && sleeper);
    }
    void TearDown() override {
        // The root is reset before the directory it points to is deleted.
        engine::Templates::SetRoot({});
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }

    // Lists the queue from head to tail as raw pointers, to compare order and identity. The
    // pointers do not notice when an object is destroyed.
    static std::vector<GameObject*> Queued(const RecycleStack& pool) {
        std::vector<GameObject*> out;
        for (const auto& r : pool.Queued()) out.push_back(r.get());
        return out;
    }
};

}  // namespace

TEST_F(RecycleStackTest, PrefilledPoolHandsOutOldestFirstThenGrows) {
    RecycleStack pool(orb, 3);
    EXPECT_EQ(pool.PoolSize, 3);
    EXPECT_EQ(pool.NumAvailable(), 3);
    // Read before anything is taken out: this is the order in which the objects must be handed
    // out.
    std::vector<GameObject*> made = Queued(pool);
    for (GameObject* go : made) EXPECT_FALSE(go->activeSelf());

    for (GameObject* expected : made) {
        GameObject* go = pool.RetrieveOrCreate(orb);
        EXPECT_EQ(go, expected);
        EXPECT_TRUE(go->activeSelf());
    }
    // The queue is empty by now, so the pool makes a copy and grows from 3 to 4.
    GameObject* fourth = pool.RetrieveOrCreate(orb);
    EXPECT_EQ(pool.PoolSize, 4);
    EXPECT_EQ(fourth->name, "Orb(Clone)");

    // Objects come back at the tail.
    pool.Recycle(made[2]);
    pool.Recycle(made[0]);
    EXPECT_FALSE(made[2]->activeSelf());
    // made[2] went back first and so comes out first; a last-in, first-out pool would return
    // made[0].
    EXPECT_EQ(pool.RetrieveOrCreate(orb), made[2]);
    EXPECT_EQ(pool.RetrieveOrCreate(orb), made[0]);
    EXPECT_EQ(pool.PoolSize, 4);

    RecycleStack none;
    EXPECT_EQ(none.PoolSize, 0);
    EXPECT_EQ(none.NumAvailable(), 0);
}

TEST_F(RecycleStackTest, RequireInactiveTakesTheFirstInactiveAndKeepsTheOrder) {
    // Queues three pooled objects; `active` tells which to switch back on while queued.
    auto fill = [&](RecycleStack& pool, std::vector<bool> active) {
        std::vector<GameObject*> objs;
        // All objects are taken before any goes back, since otherwise each call would return the
        // same one. The flags are set last because Recycle switches objects off.
        for (size_t i = 0; i < active.size(); ++i) objs.push_back(pool.RetrieveOrCreate(orb));
        for (GameObject* go : objs) pool.Recycle(go);
        for (size_t i = 0; i < active.size(); ++i) objs[i]->SetActive(active[i]);
        return objs;
    };

    RecycleStack middle;
    auto a = fill(middle, {true, false, true});
    // The second argument switches the object on, the third demands one that is inactive in the
    // queue. The head a[0] is active, so a[1] is taken from the middle and its neighbours keep
    // their places.
    EXPECT_EQ(middle.RetrieveOrCreate(orb, true, true), a[1]);
    EXPECT_EQ(Queued(middle), (std::vector<GameObject*>{a[0], a[2]}));

    RecycleStack last;
    auto b = fill(last, {true, true, false});
    EXPECT_EQ(last.RetrieveOrCreate(orb, true, true), b[2]);
    EXPECT_EQ(last.PoolSize, 3);

    RecycleStack allActive;
    auto c = fill(allActive, {true});
    // The only queued object is active, so a copy is made and c[0] stays in the queue.
    GameObject* fresh = allActive.RetrieveOrCreate(orb, true, true);
    EXPECT_NE(fresh, c[0]);
    EXPECT_EQ(allActive.PoolSize, 2);
    EXPECT_EQ(Queued(allActive), (std::vector<GameObject*>{c[0]}));

    // Without the requirement an active head is handed out all the same.
    EXPECT_EQ(allActive.RetrieveOrCreate(orb), c[0]);
}

TEST_F(RecycleStackTest, SetActiveFalseLeavesActiveFlagsAloneAndCreatedTellsNewCopies) {
    RecycleStack pool(sleeper, 1);
    GameObject* queued = Queued(pool)[0];
    EXPECT_EQ(pool.RetrieveOrCreate(sleeper, false), queued);
    EXPECT_FALSE(queued->activeSelf());
    EXPECT_FALSE(pool.RetrieveOrCreate(sleeper, false)->activeSelf());   // the template's own flag

    RecycleStack orbs;
    EXPECT_TRUE(orbs.RetrieveOrCreate(orb, false)->activeSelf());

    bool created = false;
    // The pool writes to created on each call: true for a new copy, false for an object from the
    // queue.
    GameObject* first = orbs.RetrieveOrCreate(orb, &created);
    EXPECT_TRUE(created);
    orbs.Recycle(first);
    EXPECT_EQ(orbs.RetrieveOrCreate(orb, &created), first);
    EXPECT_FALSE(created);
    EXPECT_TRUE(first->activeSelf());
    // The copy taken before first was never given back, so first is the second object made;
    // reusing it adds none.
    EXPECT_EQ(orbs.PoolSize, 2);
}

TEST_F(RecycleStackTest, RecycleQueuesAnObjectOnceAndPassesOverDestroyedOnes) {
    RecycleStack pool;
    GameObject* a = pool.RetrieveOrCreate(orb);
    GameObject* b = pool.RetrieveOrCreate(orb);
    GameObject* c = pool.RetrieveOrCreate(orb);

    pool.Recycle(a);
    // The second call must do nothing, or a would be queued twice and could be handed to two users
    // at once.
    pool.Recycle(a);
    EXPECT_EQ(pool.NumAvailable(), 1);
    EXPECT_EQ(pool.RetrieveOrCreate(orb), a);
    EXPECT_NE(pool.RetrieveOrCreate(orb), a);   // a is out, so this is a new copy
    EXPECT_EQ(pool.PoolSize, 4);

    pool.Recycle(a);
    pool.Recycle(b);
    pool.Recycle(c);
    engine::Destroy(a);   // still there until the frame ends
    Frames(1);            // gone now
    // No frame runs after this, so b still exists, yet it no longer counts as available: only c is
    // left.
    engine::Destroy(b);
    EXPECT_EQ(pool.NumAvailable(), 1);
    EXPECT_EQ(pool.RetrieveOrCreate(orb, true, true), c);

    GameObject* d = pool.RetrieveOrCreate(orb);
    engine::Destroy(d);
    // An object already marked for destruction is not queued, as it would be gone by the next
    // frame.
    pool.Recycle(d);
    EXPECT_EQ(pool.NumAvailable(), 0);
    Frames(1);
    // a, b, c, the extra copy and d make five. Three of them are destroyed, and the number stays.
    EXPECT_EQ(pool.PoolSize, 5);

    // Objects made where queued ones were freed (the allocator hands the same memory out again) are queued
    // like any other, and a pool copied or cleared keeps telling its queued objects apart.
    std::vector<GameObject*> gone;
    for (int i = 0; i < 4; ++i) gone.push_back(pool.RetrieveOrCreate(orb));
    for (GameObject* go : gone) pool.Recycle(go);
    for (GameObject* go : gone) engine::Destroy(go);
    Frames(1);
    std::vector<GameObject*> fresh;
    // Made without the pool, which takes such objects too. A new object may sit at the address of
    // a dead queue entry, so a pool that went by address alone would take it for already queued
    // and refuse it.
    for (int i = 0; i < 4; ++i) fresh.push_back(engine::Instantiate(orb));
    for (GameObject* go : fresh) pool.Recycle(go);
    for (GameObject* go : fresh) pool.Recycle(go);
    EXPECT_EQ(pool.NumAvailable(), 4);
    // The copy must know what it holds: fresh[1] is in its queue as well, so giving it back adds
    // nothing.
    RecycleStack copy = pool;
    copy.Recycle(fresh[1]);
    EXPECT_EQ(copy.NumAvailable(), 4);
    // Nothing is queued after Clear, so fresh[2] has to be accepted again; a record left over from
    // before would keep it out.
    pool.Clear();
    pool.Recycle(fresh[2]);
    EXPECT_EQ(Queued(pool), std::vector<GameObject*>{fresh[2]});
}

TEST_F(RecycleStackTest, RecyclingThroughAHandleQueuesAsThroughTheAddress) {
    RecycleStack pool;
    GameObject* a = pool.RetrieveOrCreate(orb);
    GameObject* b = pool.RetrieveOrCreate(orb);
    GameObject* c = pool.RetrieveOrCreate(orb);
    // Taken while the objects are alive. A handle can still be passed in after its object is
    // destroyed, when the raw address would dangle.
    const engine::Ref<GameObject> ha(a), hb(b), hc(c);

    // Once each, whichever way it comes back, switched off, in the order given back.
    pool.Recycle(hb);
    pool.Recycle(b);
    pool.Recycle(a);
    pool.Recycle(ha);
    pool.Recycle(hb);
    EXPECT_EQ(Queued(pool), (std::vector<GameObject*>{b, a}));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.RetrieveOrCreate(orb), b);

    // One about to go and one gone are left alone; a queued one destroyed later is passed over.
    engine::Destroy(c);
    // c is only marked on this first call and gone on the second; neither may queue it.
    pool.Recycle(hc);
    Frames(1);
    pool.Recycle(hc);
    EXPECT_EQ(Queued(pool), std::vector<GameObject*>{a});
    pool.Recycle(hb);
    engine::Destroy(a);
    Frames(1);
    // a was ahead of b in the queue, so the pool has to step over it to reach b.
    EXPECT_EQ(pool.NumAvailable(), 1);
    EXPECT_EQ(pool.RetrieveOrCreate(orb), b);
    EXPECT_EQ(pool.PoolSize, 3);
}

TEST_F(RecycleStackTest, APoolCyclingManyRoundsKeepsItsOrderAndItsQueuedObjectsOnce) {
    // Against a plain queue: objects handed out in batches and given back in a shuffled order, round after
    // round, with a few given back twice and one switched on while queued for a requireInactive take.
    RecycleStack pool(orb, 50);
    // Mirrors the pool's queue with the next object at the front. Each take and each return is
    // done to both.
    std::deque<GameObject*> model;
    for (GameObject* go : Queued(pool)) model.push_back(go);
    for (int round = 0; round < 40; ++round) {
        // Batches run from 3 to 19, fewer than the 50 objects in the pool, so no copy is ever made
        // and PoolSize is still 50 at the end.
        const int batch = 3 + round % 17;
        std::vector<GameObject*> out;
        for (int i = 0; i < batch; ++i) {
            GameObject* go = pool.RetrieveOrCreate(orb);
            ASSERT_FALSE(model.empty());
            ASSERT_EQ(go, model.front()) << "round " << round << ", take " << i;
            model.pop_front();
            out.push_back(go);
        }
        // Changes the order of return from round to round without random numbers. In round 1 the
        // batch is 4: 0 1 2 3 is rotated to 1 2 3 0 and then reversed to 0 3 2 1.
        std::rotate(out.begin(), out.begin() + round % batch, out.end());
        if (round % 2) std::reverse(out.begin(), out.end());
        for (size_t i = 0; i < out.size(); ++i) {
            GameObject* go = out[i];
            pool.Recycle(go);
            model.push_back(go);
            if (i % 4 == 0) pool.Recycle(go);   // already queued: not queued again
        }
        ASSERT_EQ(Queued(pool), std::vector<GameObject*>(model.begin(), model.end())) << "round " << round;
        // In rounds 9, 19, 29 and 39 the head is switched on, so a take that wants an inactive
        // object must return the one behind it. That one goes back to the tail, and the head is
        // switched off again so that the next round starts with inactive objects.
        if (round % 10 == 9) {
            model.front()->SetActive(true);
            GameObject* second = model[1];
            EXPECT_EQ(pool.RetrieveOrCreate(orb, true, true), second);
            model.erase(model.begin() + 1);
            pool.Recycle(second);
            model.push_back(second);
            model.front()->SetActive(false);
        }
    }
    EXPECT_EQ(pool.PoolSize, 50);
    EXPECT_EQ(pool.NumAvailable(), static_cast<int>(model.size()));
}
