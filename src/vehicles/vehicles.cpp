/*
 * Registers the vehicle classes with the engine's reflection in one call: driver and vehicle
 * helpers, controllers, anti-stuck systems, weapons and cameras. registerVehiclesClasses takes no
 * arguments and keeps no state; it only makes the registration calls one after another.
 */
#include "vehicles/vehicles.h"

#include "platform/core/Reflection.h"
#include "vehicles/AirPlaneHelper.h"
#include "vehicles/ArmedVehicleHelper.h"
#include "vehicles/BicycleHelper.h"
#include "vehicles/BikeHelper.h"
#include "vehicles/CameraOrbit.h"
#include "vehicles/CarHelper.h"
#include "vehicles/DriverSelector.h"
#include "vehicles/GunsController.h"
#include "vehicles/HelicopterHelper.h"
#include "vehicles/HeroHelper.h"
#include "vehicles/HoverClasses.h"
#include "vehicles/Projectile.h"
#include "vehicles/Rocket.h"
#include "vehicles/RocketFire.h"
#include "vehicles/TankHelper.h"
#include "vehicles/TanksAntiStuckSystem.h"
#include "vehicles/TanksController.h"
#include "vehicles/TurretController.h"
#include "vehicles/VehicalSwitcher.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehiclesAntiStuckSystem.h"
#include "vehicles/VehiclesManager.h"

// A class added to this group needs its header included above and its own line here, since nothing
// here finds classes by itself.
void registerVehiclesClasses() {
    fc::registerClass<VehicalSwitcher>();
    fc::registerClass<HeroHelper>();
    fc::registerClass<CarHelper>();
    fc::registerClass<BikeHelper>();
    fc::registerClass<DriverSelector>();
    fc::registerClass<Vehicle>();
    fc::registerClass<VehicleController>();
    fc::registerClass<VehiclesAntiStuckSystem>();
    fc::registerClass<TanksAntiStuckSystem>();
    fc::registerClass<VehiclesManager>();
    // The hover classes are registered as a group by their own function, so they have no lines of
    // their own in this list.
    registerHoverClasses();
    fc::registerClass<ArmedVehicleHelper>();
    fc::registerClass<TanksController>();
    fc::registerClass<TurretController>();
    fc::registerClass<GunsController>();
    fc::registerClass<Projectile>();
    fc::registerClass<RocketFire>();
    fc::registerClass<Rocket>();
    fc::registerClass<CameraOrbit>();
    fc::registerClass<TankHelper>();
    fc::registerClass<HelicopterHelper>();
    fc::registerClass<BicycleHelper>();
    fc::registerClass<AirPlaneHelper>();
}
