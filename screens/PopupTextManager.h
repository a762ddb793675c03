#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/EnumInfo.h"
#include "screens/UI_WorldSpaceFlyout.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Damageable;

// The pools of floating damage numbers and short texts of a run, one per kind, filled at start-up so hits
// reuse labels instead of creating them.
class PopupTextManager final : public engine::Component {
public:
    enum class PopupType : int { Normal = 0, Critical = 1 };

    static constexpr int poolInitSize = 20;
    static inline engine::Ref<PopupTextManager> instance;
    // The labels by kind, in creation order; they only grow.
    static inline std::map<PopupType, std::vector<engine::Ref<UI_WorldSpaceFlyout>>> popupTextStacks;

    engine::Template criticalHitPopupPrefab;
    engine::Template normalHitPopupPrefab;

    void Init();
    static void DeInit();
    static void ResetStatics() { popupTextStacks.clear(); }

    static void ShowPopupTextWorldSpace(PopupType popupType, const engine::Vector3& position, float scaleMult,
                                        float fadeAmount, const std::string& textToShow);
    // The label shows damage (when above 0) and is returned so later hits of the same shot can add to it;
    // none without a manager or a template.
    static UI_WorldSpaceFlyout* ShowPopupTextWorldSpace(PopupType popupType, const engine::Vector3& position,
                                                        float scaleMult, float fadeAmount, double damage);

    // A label of the pools switched on or off: the pools keep which of their labels are free.
    static void LabelInUse(UI_WorldSpaceFlyout& label, bool inUse);
    // A label of the pools going away: never handed out again.
    static void Forget(UI_WorldSpaceFlyout& label);
    // A label starting or ending its flight: the manager steps the flying ones, each frame, in one pass.
    static void Flying(UI_WorldSpaceFlyout& label, bool flying);
    // A label switched on or off: LabelInUse and then Flying, in one call.
    static void Switched(UI_WorldSpaceFlyout& label, bool on);
    // A label made or going away: it takes, or gives back, its place in the manager's table of flights.
    static int Place(UI_WorldSpaceFlyout& label);
    static void Unplace(UI_WorldSpaceFlyout& label);
    // The label's flight, at its place in that table: what it flies with while it flies, where it got to
    // after.
    static UI_WorldSpaceFlyout::FlightState& FlightOf(const UI_WorldSpaceFlyout& label);
    // A label starting its flight afresh from `position` at `velocity`: its state set (the progress by the
    // settings it was stepped with, then the settings of this flight) and its addresses remembered (see Ahead).
    // Its transform is handed to the flight (when the transform can be driven); it stays driven after the
    // flight ends, until the label goes, which takes it back written with where the flight got to. A flight
    // that was in a batch is brought on and stepped at each pass first (a start over). A label with no place
    // only takes its settings.
    // A flight starting afresh (age 0) whose transform is driven by a short curve or none joins the batch of
    // the flights whose first step is the same pass: they share one age, so they end together, and the pass
    // steps none of them, only the batch's age. Its position and velocity are worked out from the passes'
    // times when looked at (the flight's accessors, its transform, its stop), by the same steps in the same
    // order, so they are what a step at each pass would have stored. A parent, a child or a collider taken on
    // brings it on and steps it at each pass from then.
    static void Start(UI_WorldSpaceFlyout& label, const engine::Vector3& position, const engine::Vector3& velocity);
    static void Undrive(UI_WorldSpaceFlyout& label);
    // A label joining a pool: where its first start will wait on memory.
    static void Remember(const UI_WorldSpaceFlyout& label);
    // The label has a holder now, its entry at `slot` of the holder's list (or none: -1).
    static void HeldAt(const UI_WorldSpaceFlyout& label, const Damageable* holder, int slot);
    // The entry of the label at `place` (UI_WorldSpaceFlyout::Place) moved to `slot` of its holder's list: kept
    // at the place, so the label itself, most often far from anything the hit reads, is not touched.
    static void EntryMoved(int place, const Damageable& holder, int slot);
    // Where the label's entry is in its holder's list; -1 when it has none or no place.
    static int HeldSlot(const UI_WorldSpaceFlyout& label);
    // The label lets go of its holder: HeldSlot, then no holder (HeldAt with none), in one call.
    static int LetGo(const UI_WorldSpaceFlyout& label);

    std::string TypeName() const override { return "PopupTextManager"; }
    static void Describe(engine::Fields<PopupTextManager>& f);

protected:
    void Update() override;

private:
    // An inactive copy of the template at the scene's root; none (logged) without a template.
    static UI_WorldSpaceFlyout* CreatePooled(const engine::Template& prefab, const char* what);
    // The first inactive label of the kind, or a new one, turned to the follow camera; the start that follows
    // places it.
    static UI_WorldSpaceFlyout* Take(PopupType popupType, const engine::Vector3& position);
    static void Enlist(PopupType popupType, UI_WorldSpaceFlyout* label);

    // Each kind's labels as in popupTextStacks, with one bit per label set while it is free: the first free
    // one in list order is the lowest set bit, found a word at a time instead of asking every label. A label
    // leaves (none in its place) when it is destroyed, so every label here exists; labels of pools forgotten by
    // DeInit carry an older generation and touch nothing.
    struct Pool {
        std::vector<UI_WorldSpaceFlyout*> labels;
        std::vector<const engine::GameObject*> objects;   // each label's object: a take reads it first
        std::vector<int> places;   // each label's place in the table of flights
        std::vector<uint64_t> free;
        size_t firstFree = 0;   // no free bit in the words before this one
    };
    static std::array<Pool, 2>& Pools();
    // Made at first use and never destroyed; a plain pointer, so that each use is one load.
    static inline std::array<Pool, 2>* poolStore = nullptr;
    static Pool* PoolOf(const UI_WorldSpaceFlyout& label);
    static void AskAheadForNext(const Pool& pool, size_t taken);
    static inline int generation = 0;
    // Every label's flight at a place of its own, taken when the label is made (the lowest free one) and
    // kept until it goes, with a bit per place set while the label flies. The pass walks the bits in order of
    // place, so labels made one after another, whose transforms were made side by side too, are stepped one
    // after another: both are read front to back. A label that starts flying during the pass is marked
    // joined and flies from the next frame.
    // Where a label's start or end will wait on memory: its own lines, its object's, its transform's, its
    // text's, its size curve's keys, its holder and its entry in the holder's list. Kept by place, written at its making,
    // its start and when its holder moves its entry, so that a take can ask for the next free label's lines
    // and the pass for those of the labels it will end next, without reading the labels first. Only hints:
    // a stale address costs a wait, nothing else.
    struct alignas(64) Ahead {   // one line
        const UI_WorldSpaceFlyout* label = nullptr;
        const engine::GameObject* object = nullptr;
        const engine::Transform* transform = nullptr;
        const void* text = nullptr;
        const void* keys = nullptr;
        const void* entry = nullptr;
        const Damageable* holder = nullptr;   // exists while set, as the label's own
        int heldAt = -1;   // the entry's place in its holder's list
    };
    static void AskAhead(const Ahead& a, bool starting);
    static void Note(Ahead& a, const UI_WorldSpaceFlyout& label);
    static void AskForFlight(size_t slot);
    // The batches, by the pass of their flights' first step, in a ring of the last passes with their times;
    // a batch older than the ring is broken up at the pass that would reuse its place (its flying flights
    // are stepped at each pass from then, its ended ones brought on), so every batch finds its passes' times.
    static constexpr uint32_t kPasses = 256;
    struct Group {
        uint32_t pass = ~uint32_t{0};   // the pass of its flights' first step
        float age = 0, agePrev = 0;     // after the last pass, and before it
        float soonest = 0;              // the shortest lifetime of its flying flights
        int head = -1;                  // its flights, flying and ended
        int flying = 0;
    };
    // A batched flight's place in its batch's list, beside the states: a pass that ends a batch walks these
    // small entries, not the states. `flying`: in its batch and not ended (its state's lazy is Flying);
    // `lifetime`: its settings' then, which it holds while batched.
    struct Link {
        int prev = -1, next = -1;
        float lifetime = 0;
        bool flying = false;
    };
    struct Flights {
        std::vector<UI_WorldSpaceFlyout::FlightState> states;
        std::vector<Link> links;
        std::vector<UI_WorldSpaceFlyout*> labels;
        std::vector<Ahead> ahead;
        // eager: flying flights stepped at each pass; ending: batched flights this pass ends.
        // soon: flights whose next step, by this frame's time, would end them; the pass asks ahead for them.
        std::vector<uint64_t> taken, flying, joined, eager, ending, soon, soonNext;
        std::array<float, kPasses> times{};
        std::array<Group, kPasses> batches{};
        uint32_t pass = 0;          // passes done; while passing, the one running
        uint32_t oldestFlying = 0;  // no batch before it has a flying flight
        size_t cursor = 0;          // while passing: the place being handled (those before it are stepped)
        size_t firstFree = 0;   // no free place in the words of `taken` before this one
        bool passing = false, anyJoined = false;
    };
    static Flights& FlightTable() { return flightStore ? *flightStore : MakeFlightTable(); }
    static Flights& MakeFlightTable();
    static inline Flights* flightStore = nullptr;   // as poolStore
    // A batched flight's state brought on to what it would be now; an ended one leaves its batch.
    static void BringOn(size_t slot);
    static void Unlink(size_t slot);
    // Out of its batch, brought on and from now on stepped at each pass while it flies: true when it was
    // flying in a batch and is now stepped on its own.
    static bool StepOnItsOwn(size_t slot);
    static void BreakUp(Group& batch);
    // Writes a flight's position and size into its label's transform when the transform is looked at.
    class FlightDriver;
    static FlightDriver& Driver();
    static inline int lastFlownFrame = -1;
};

}  // namespace game

template <>
struct game::EnumInfo<game::PopupTextManager::PopupType> {
    using P = game::PopupTextManager::PopupType;
    static constexpr std::string_view fullName = "PopupTextManager+PopupType";
    static constexpr std::array<EnumEntry<P>, 2> entries{{
        {"Normal", P::Normal},
        {"Critical", P::Critical},
    }};
};
