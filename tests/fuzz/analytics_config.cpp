// The analytics configuration file: any text gives a configuration or a reason, never both, never neither.
#include "FuzzSupport.h"
#include "engine/AnalyticsConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto c = engine::AnalyticsConfiguration::FromXml(fuzz::Text(data, size), error);
    if (c.has_value() == !error.empty()) fuzz::Finding("a configuration and a reason, or neither");
    return 0;
}
