/*
 * Registers the hover component classes with the platform in one call. Nothing here finds classes
 * by itself, so a new one needs its own include and registerClass line.
 */
#include "vehicles/HoverClasses.h"

#include "platform/core/Reflection.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarHelper.h"
#include "vehicles/HoverCarPlayer.h"
#include "vehicles/HoverCraftHelper.h"
#include "vehicles/HoverMount.h"
#include "vehicles/HoverRiderButtons.h"

void registerHoverClasses() {
    fc::registerClass<HoverBoardPlayer>();
    fc::registerClass<HoverBikePlayer>();
    fc::registerClass<HoverCarPlayer>();
    fc::registerClass<HoverCar>();
    fc::registerClass<HoverCarHelper>();
    fc::registerClass<HoverCraftHelper>();
    fc::registerClass<HoverMount>();
    fc::registerClass<HoverRiderButtons>();
}
