/*
 * Wakes a stop and shows the route line to it, and later undoes both. initStop tells the stop
 * whether it serves a pick-up or a drop, then calls taxiroute::show; EndMission ends the stop and
 * calls taxiroute::hide. The taxiroute functions fetch the line from GamePlayUI at each call and
 * store nothing.
 */
#include "missions/TaxiRouteStep.h"

#include "level/GamePlayUI.h"
#include "level/LevelSetupHelpers.h"
#include "missions/DrawLineRenderer.h"
#include "missions/TaxiBusStop.h"
#include "platform/core/Log.h"

void TaxiRouteStep::describe(fc::ClassBuilder<TaxiRouteStep>& c) {
    c.field("navPoint", &TaxiRouteStep::navPoint);
    c.field("busStop", &TaxiRouteStep::busStop);
    c.op("EndMission", &TaxiRouteStep::EndMission);
}

void TaxiRouteStep::initStop(bool isPick, bool isDrop) {
    // A missing stop is logged, but the route line is requested all the same.
    if (TaxiBusStop* stop = busStop.get())
        stop->Init(isPick, isDrop);
    else
        fc::logError(gameObject().name + ": " + classInfo().name +
                     ".busStop is missing; no passengers wait");
    taxiroute::show(navPoint.get());
}

void TaxiRouteStep::EndMission() {
    if (TaxiBusStop* stop = busStop.get()) stop->EndBusStop();
    taxiroute::hide();
}

namespace taxiroute {

static DrawLineRenderer* line() {
    GamePlayUI* ui = GamePlayUI::Instance();
    fc::GameObject* nav = ui ? ui->lineNavigator.get() : nullptr;
    return nav ? nav->getComponent<DrawLineRenderer>() : nullptr;
}

void show(fc::GameObject* target) {
    DrawLineRenderer* l = line();
    fc::GameObject* hero =
        GamePlayUI::Instance() ? levelsetup::at(GamePlayUI::Instance()->heros, 0) : nullptr;
    if (!l || !hero || !target) {
        fc::logError("taxi mission: no route line (line, hero or target missing)");
        return;
    }
    l->ShowPath(hero, target);
}

void hide() {
    // Unlike show, this stays silent when there is no line.
    if (DrawLineRenderer* l = line()) l->HidePath();
}

} // namespace taxiroute
