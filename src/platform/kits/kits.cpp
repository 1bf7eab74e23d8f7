#include "platform/kits/kits.h"

#include "platform/core/Reflection.h"
#include "platform/kits/CarAiController.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Ragdoll.h"

namespace fc {
void registerKitClasses() {
    registerClass<Ragdoll>();
    registerClass<CarController>();
    registerClass<CarAiController>();
}
} // namespace fc
