#include "vehicles/vehicles.h"

#include "platform/core/Reflection.h"
#include "vehicles/AirPlaneHelper.h"
#include "vehicles/BicycleHelper.h"
#include "vehicles/BikeHelper.h"
#include "vehicles/CarHelper.h"
#include "vehicles/DriveAbleReach.h"
#include "vehicles/DriverSelector.h"
#include "vehicles/HelicopterHelper.h"
#include "vehicles/TanksAntiStuckSystem.h"
#include "vehicles/VehicalSwitcher.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"
#include "vehicles/VehiclesAntiStuckSystem.h"
#include "vehicles/VehiclesManager.h"

void registerVehiclesClasses() {
    fc::registerClass<VehicalSwitcher>();
    fc::registerClass<DriveAbleReach>();
    fc::registerClass<CarHelper>();
    fc::registerClass<BikeHelper>();
    fc::registerClass<DriverSelector>();
    fc::registerClass<Vehicle>();
    fc::registerClass<VehicleController>();
    fc::registerClass<VehiclesAntiStuckSystem>();
    fc::registerClass<TanksAntiStuckSystem>();
    fc::registerClass<VehiclesManager>();
    fc::registerClass<HelicopterHelper>();
    fc::registerClass<BicycleHelper>();
    fc::registerClass<AirPlaneHelper>();
}
