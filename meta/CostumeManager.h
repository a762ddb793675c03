#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"

namespace game {

// The player character's looks. For now the costume list, the worn costume and its template.
class CostumeManager final : public engine::Component {
public:
    struct CostumeDefinition {
        std::string name;
        std::string id;
        std::string description;
        enum class Gender : int { Male = 0, Female = 1 };

        int price = 0;            // 0: free, always unlocked
        std::string prefabPath;
        Gender gender = Gender::Male;
        bool fppOnly = false;
        bool subOnly = false;
        bool iapOnly = false;
        std::string iapID;
        engine::Template loadedPrefab;   // run-time cache

        // Loaded from prefabPath on first use.
        engine::Template GetPrefab();

        static void Describe(engine::Fields<CostumeDefinition>& f);
    };

    static inline engine::Ref<CostumeManager> Inst;
    // id to the costume's place in the list, which the scene fixes.
    static inline std::map<std::string, size_t> CostumeLookup;

    std::vector<CostumeDefinition> costumes;

    void Init();
    // The saved current costume (the first costume when none is saved); none without a manager or list.
    static CostumeDefinition* CurrentCostume();

    std::string TypeName() const override { return "CostumeManager"; }
    static void Describe(engine::Fields<CostumeManager>& f);
};

}  // namespace game
