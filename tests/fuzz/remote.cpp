// The remote settings as the service hands them over: any text is taken or refused whole, and every number the
// game reads through the checked reader comes out finite and inside its bounds.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/RemoteSettingsStandIn.h"
#include "foundation/EnumInfo.h"
#include "services/RemoteSettingsHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using game::RemoteSettingsHandler;
    static const auto service = (engine::Debug::SetQuiet(true), engine::RemoteSettingsStandIn::Install());
    service->LoadFromJson(fuzz::Text(data, size));
    RemoteSettingsHandler::PopulateDictionaries();
    for (auto key : game::EnumValues<RemoteSettingsHandler::Keys_Floats>()) {
        float v = RemoteSettingsHandler::GetFloatInRange(key, 1, 0, 10, "Fuzz");
        if (!(v >= 0 && v <= 10)) fuzz::Finding("a checked float left its bounds");
    }
    for (auto key : game::EnumValues<RemoteSettingsHandler::Keys_Ints>()) {
        int v = RemoteSettingsHandler::GetIntInRange(key, 1, 0, 1000, "Fuzz");
        if (v < 0 || v > 1000) fuzz::Finding("a checked int left its bounds");
    }
    for (auto key : game::EnumValues<RemoteSettingsHandler::Keys_Bools>()) (void)RemoteSettingsHandler::GetBool(key, false);
    return 0;
}
