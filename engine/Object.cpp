/*
 * Numbers objects as they are constructed, counting up from 1.
 */
#include "engine/Object.h"

namespace engine {
namespace {
int nextInstanceId = 0;
}
Object::Object() : instanceId(++nextInstanceId) {}
}  // namespace engine
