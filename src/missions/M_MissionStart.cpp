/*
 * Places the hero for the opening of a mission and reports the task as done within the same Init
 * call. Init picks one of two placements by isAirplaneStart. Both log an error and return early
 * when the hero or the target pose is missing, and CompleteTask still runs after that, so an
 * incomplete scene does not hold up the mission. The hero is entry 0 of GamePlayUI's heros in both
 * cases.
 */
#include "missions/M_MissionStart.h"

#include "level/GamePlayUI.h"
#include "level/IMission.h"
#include "level/LevelSetupHelpers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <string>

void M_MissionStart::describe(fc::ClassBuilder<M_MissionStart>& c) {
    c.field("startPoint", &M_MissionStart::startPoint);
    c.field("missionTitle", &M_MissionStart::missionTitle);
    c.field("isAirplaneStart", &M_MissionStart::isAirplaneStart);
    c.op("Init", &M_MissionStart::Init);
    c.op("CompleteTask", &M_MissionStart::CompleteTask);
    c.op("ShowTask", &M_MissionStart::ShowTask);
}

void M_MissionStart::Init() {
    if (isAirplaneStart)
        seatHeroInPlane();
    else
        placeHeroAtStart();
    CompleteTask();
}

void M_MissionStart::CompleteTask() {
    // Set before the report, because the parent may act on it inside the call.
    taskCompleted = true;
    missions::reportCompleted(missions::onParent(gameObject()), gameObject(), "parent");
}

// A null UI gives a null hero, so callers have one pointer to test for both cases.
static fc::GameObject* missionHero(const GamePlayUI* ui) {
    return ui ? levelsetup::at(ui->heros, 0) : nullptr;
}

void M_MissionStart::placeHeroAtStart() {
    taskStarted = true;
    fc::GameObject* hero = missionHero(GamePlayUI::Instance());
    const fc::GameObject* start = startPoint.get();
    if (!hero || !start) {
        // With both missing, the message names heros[0], since startPoint is named only when the
        // hero was found.
        fc::logError(gameObject().name + ": M_MissionStart." + (hero ? "startPoint" : "heros[0]") +
                     " is missing; the hero stays where it is");
        return;
    }
    hero->transform().setPositionAndRotation(start->transform().position(),
                                             start->transform().rotation());
}

void M_MissionStart::seatHeroInPlane() {
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* hero = missionHero(ui);
    fc::GameObject* seat = ui ? ui->airPlaneStart.get() : nullptr;
    if (!hero || !seat) {
        fc::logError(gameObject().name + ": plane start without " +
                     (hero ? "GamePlayUI.airPlaneStart" : "heros[0]") + "; skipped");
        return;
    }
    // The draw is bounded by the constant 12, not by the length of planeStartPoints, so the
    // scene's list and the constant must change together.
    const int32_t index = engine().random().range(0, kPlaneStartPoints);
    const fc::GameObject* point = levelsetup::at(ui->planeStartPoints, index);
    fc::GameObject* plane = ui->airPlane.get();
    // The drawn pose goes to the plane's first child as a local pose and the plane's own transform
    // stays put, so the order of its children matters.
    fc::Transform* body = plane && !plane->transform().children().empty()
                              ? plane->transform().children().front()
                              : nullptr;
    if (point && body) {
        body->setLocalPosition(point->transform().localPosition());
        body->setLocalRotation(point->transform().localRotation());
    } else {
        // Not a reason to return: the hero is still seated, in a plane that has not moved.
        fc::logError(gameObject().name + ": GamePlayUI.planeStartPoints[" + std::to_string(index) +
                     "] or the plane's first child is missing; the plane stays where it is");
    }
    hero->transform().setPositionAndRotation(seat->transform().position(),
                                             seat->transform().rotation());
    hero->setActive(false);
    hero->transform().setParent(&seat->transform());
    // Must follow setParent, since a local position is relative to the parent: zero now means
    // exactly on the seat.
    hero->transform().setLocalPosition(fc::Vec3(0));
}
