#include "platform/kits/kits.h"

#include "platform/core/Reflection.h"
#include "platform/kits/Ragdoll.h"

namespace fc {
void registerKitClasses() {
    registerClass<Ragdoll>();
}
} // namespace fc
