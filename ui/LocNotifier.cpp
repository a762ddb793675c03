/*
 * Changes the language on the shared LocManager. Stepping works out the next number and joins the
 * same path as a direct choice, which applies the language and then saves it; without a manager an
 * error is logged and nothing changes.
 */
#include "ui/LocNotifier.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/LocManager.h"

namespace game {
namespace {

LocManager* Manager() {
    LocManager* m = LocManager::instance.get();
    if (!m) engine::Debug::LogError("[LocNotifier] No LocManager to change the language on");
    return m;
}

}  // namespace

void LocNotifier::StepLanguage(int step) {
    LocManager* m = Manager();
    if (!m) return;
    // Adding the count keeps the sum from going negative: from English, (0 - 1 + 13) % 13 = 12,
    // which is Arabic, and one step on from there gives 26 % 13 = 0.
    int next = (static_cast<int>(m->currentLanguage()) + step + LocLanguageCount) % LocLanguageCount;
    ChangeLanguage(static_cast<LocLanguages>(next));
}

void LocNotifier::ChangeToNextLanguage() { StepLanguage(1); }

void LocNotifier::ChangeToPreviousLanguage() { StepLanguage(-1); }

void LocNotifier::ChangeLanguage(LocLanguages language) {
    LocManager* m = Manager();
    if (!m) return;
    m->SetLanguage(language);
    // Must follow SetLanguage, because it saves whatever language the manager now holds.
    m->SaveLanguageSelection();
}

void LocNotifier::ChangeLanguage(int language) { ChangeLanguage(static_cast<LocLanguages>(language)); }

void LocNotifier::Describe(engine::Fields<LocNotifier>& f) {
    f.Method("ChangeToNextLanguage", &LocNotifier::ChangeToNextLanguage);
    f.Method("ChangeToPreviousLanguage", &LocNotifier::ChangeToPreviousLanguage);
    f.Method("ChangeLanguage", static_cast<void (LocNotifier::*)(int)>(&LocNotifier::ChangeLanguage));
}

HAVLOK_COMPONENT(LocNotifier)

}  // namespace game
