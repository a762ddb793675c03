/*
 * Checks how ProbabilitySet maps a random number to an item by weight and how it rescales the
 * weights to a total of 100 when the set changes. The draw tests look for a seed whose first draw
 * is known, then seed the generator with it again so that the set makes that very draw. Expected
 * winners can therefore be worked out from the number instead of from statistics. The other tests
 * read the public weightings, objects and count after each change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "foundation/ProbabilitySet.h"

using game::ProbabilitySet;

namespace {

ProbabilitySet<std::string> Set(std::vector<float> weights) {
    ProbabilitySet<std::string> set;
    for (size_t i = 0; i < weights.size(); ++i) set.Add("item" + std::to_string(i));
    // Written last, over the weights that Add put in. Setting the field rescales nothing, so a
    // test that wants a total of 100 calls ValidateWeightings itself.
    set.weightings = weights;
    return set;
}

// A seed whose first draw in [0, total] lands well inside the range, and that draw.
struct Draw {
    uint32_t seed;
    float r;
};
// Tries seeds from 1 upward until the first draw lies strictly between 20% and 80% of total, so
// between 20 and 80 for 100. The generator has already moved on by that draw on return: callers
// must call InitState with the seed before they draw.
Draw InnerDraw(float total = 100.f) {
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        float r = engine::Random::Range(0.f, total);
        if (r > total * 0.2f && r < total * 0.8f) return {seed, r};
    }
}

}  // namespace

// Item i wins for r in [weights before i, weights up to i); r past every weight falls through to the first
// item with index -1.
TEST(ProbabilitySetTest, DrawWalksTheWeightsAndTiesGoToTheLaterItem) {
    Draw d = InnerDraw();
    // The plain draw runs from 0 to 100 whatever the weights add up to. Take r = 40: a first
    // weight just above 40 holds it; {40, 60} puts it on the boundary, so item 1 wins; {10, 10}
    // ends at 20 and r is past both. In that last case GetRandom sets the index to -1, while
    // GetRandomIndex returns 0.
    struct Case {
        const char* what;
        std::vector<float> weights;
        int index;
        std::string item;
        int randomIndex;
    } cases[] = {
        {"r just inside the first", {std::nextafter(d.r, 1000.f), 100.f}, 0, "item0", 0},
        {"r on the boundary", {d.r, 100.f - d.r}, 1, "item1", 1},
        {"r past every weight", {d.r / 4, d.r / 4}, -1, "item0", 0},
    };
    for (const auto& c : cases) {
        auto set = Set(c.weights);
        // 99 is not a valid index here, so an index that was never written would show.
        int index = 99;
        engine::Random::InitState(d.seed);
        auto item = set.GetRandom(index);
        ASSERT_TRUE(item.has_value()) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(*item, c.item) << c.what;
        // GetRandom has used up the known draw, so the generator is seeded again.
        engine::Random::InitState(d.seed);
        EXPECT_EQ(set.GetRandomIndex(), c.randomIndex) << c.what;
    }
}

TEST(ProbabilitySetTest, ExclusionDrawSkipsListedItemsOverTheRemainingTotal) {
    auto set = Set({20, 30, 50});
    // Without item 0, r in [0, 80]: it lands on item 1 below 30, on item 2 above.
    Draw d = InnerDraw(80.f);
    int index = 99;
    engine::Random::InitState(d.seed);
    auto item = set.GetRandom(index, false, {0});
    // The side of 30 on which r falls depends on the seed found, so the expectation is computed
    // from r.
    EXPECT_EQ(index, d.r < 30.f ? 1 : 2);
    EXPECT_EQ(*item, d.r < 30.f ? "item1" : "item2");

    // Listing every index leaves nothing: index -1 and the first item.
    item = set.GetRandom(index, false, {0, 1, 2});
    EXPECT_EQ(index, -1);
    EXPECT_EQ(*item, "item0");
}

TEST(ProbabilitySetTest, ForcedOptionWinsUnlessIgnored) {
    auto set = Set({100, 0, 0});
    set.forcedOption = 2;
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        int index = -5;
        EXPECT_EQ(*set.GetRandom(index), "item2");
        EXPECT_EQ(index, 2);
        // A forced item beats the exclusion list too: index 2 is listed and still returned.
        EXPECT_EQ(*set.GetRandom(index, false, {2}), "item2");
        EXPECT_EQ(index, 2);
        EXPECT_EQ(set.GetRandomIndex(), 2);
        // Ignored, the weights decide: all on item 0.
        EXPECT_EQ(*set.GetRandom(index, true), "item0");
        EXPECT_EQ(index, 0);
    }
}

TEST(ProbabilitySetTest, WeightsTotallingZeroStayAndGiveNoItem) {
    ProbabilitySet<std::string> set;
    set.Add("a");
    set.Add("b");
    // Added items start at weight 0, so the total is 0 and cannot be scaled to 100; dividing by it
    // would turn the weights into NaN.
    set.ValidateWeightings();
    EXPECT_EQ(set.weightings, (std::vector<float>{0, 0}));

    int index = 3;
    EXPECT_FALSE(set.GetRandom(index).has_value());
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(set.GetRandom(index, false, {0}).has_value());
    EXPECT_EQ(index, -1);
    // Without any weight GetRandomIndex does return -1, unlike a draw that runs past existing
    // weights, where it returns 0.
    EXPECT_EQ(set.GetRandomIndex(), -1);

    ProbabilitySet<std::string> empty;
    EXPECT_FALSE(empty.GetRandom(index).has_value());
    EXPECT_EQ(index, -1);
}

TEST(ProbabilitySetTest, StartItemTakesEverythingUntilWeightsChange) {
    // The constructor's item gets the full 100, and items added later start at 0 without taking a
    // share.
    ProbabilitySet<std::string> set("start");
    set.Add("added");
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(set.forcedOption, -1);
    EXPECT_EQ(set.weightings, (std::vector<float>{100, 0}));
    engine::Random::InitState(11);
    for (int i = 0; i < 200; ++i) EXPECT_NE(set.GetRandomIndex(), 1);

    set.EvenlyDistribute();
    EXPECT_EQ(set.weightings, (std::vector<float>{50, 50}));
}

TEST(ProbabilitySetTest, RescalingKeepsProportions) {
    // Each weight becomes weight * 100 / total: {1, 3} totals 4, which gives 25 and 75. Weights
    // already at 100 stay, and a zero stays zero.
    struct Case {
        std::vector<float> before, after;
    } cases[] = {
        {{1, 3}, {25, 75}},
        {{20, 20, 60}, {20, 20, 60}},
        {{0, 10, 30}, {0, 25, 75}},
    };
    for (const auto& c : cases) {
        auto set = Set(c.before);
        set.ValidateWeightings();
        ASSERT_EQ(set.weightings.size(), c.after.size());
        for (size_t i = 0; i < c.after.size(); ++i) EXPECT_NEAR(set.weightings[i], c.after[i], 1e-4) << i;
    }

    auto three = Set({1, 1, 1});
    three.EvenlyDistribute();
    for (float w : three.weightings) EXPECT_EQ(w, 100.f / 3.f);
}

TEST(ProbabilitySetTest, RemoveAtRescalesAndIgnoresIndicesOutsideTheSet) {
    auto set = Set({20, 30, 50});
    set.RemoveAt(-1);
    set.RemoveAt(3);
    EXPECT_EQ(set.count, 3);
    EXPECT_EQ(set.weightings, (std::vector<float>{20, 30, 50}));

    set.RemoveAt(1);
    EXPECT_EQ(set.count, 2);
    EXPECT_EQ(set.objects, (std::vector<std::string>{"item0", "item2"}));
    // Without the 30 the total is 70, so 20 becomes 20 / 70 * 100 = 28.571 and 50 becomes 71.429.
    EXPECT_NEAR(set.weightings[0], 28.571f, 1e-3);
    EXPECT_NEAR(set.weightings[1], 71.429f, 1e-3);

    // Remove drops the last item and hands its weight to the first.
    set.Remove();
    EXPECT_EQ(set.count, 1);
    EXPECT_EQ(set.objects, (std::vector<std::string>{"item0"}));
    EXPECT_NEAR(set.weightings[0], 100.f, 1e-3);

    // Clear drops items and weights but not the forced option, which carries over to whatever is
    // added next.
    set.forcedOption = 0;
    set.Clear();
    EXPECT_EQ(set.count, 0);
    EXPECT_TRUE(set.objects.empty() && set.weightings.empty());
    EXPECT_EQ(set.forcedOption, 0);
}
