/*
 * Fills a taxi stop with fares and hands out the first of them. Init switches the trigger on,
 * drops the earlier fares from the list and has GetPassangers place new copies on the spots. From
 * then on allPassangers is the shared record that firstPassenger, StartDrop and EndBusStop work
 * from. A missing trigger, template or spot is logged rather than fatal.
 */
#include "missions/TaxiBusStop.h"

#include "missions/Passenger.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

#include <string>

void TaxiBusStop::describe(fc::ClassBuilder<TaxiBusStop>& c) {
    using T = TaxiBusStop;
    c.field("allPrefabs", &T::allPrefabs);
    c.field("allPoints", &T::allPoints);
    c.field("allPassangers", &T::allPassangers);
    c.field("numberOfPassanger", &T::numberOfPassanger);
    c.field("colliderObj", &T::colliderObj);
    c.field("isPickUp", &T::isPickUp);
    c.field("isDrop", &T::isDrop);
    c.op("EndBusStop", &T::EndBusStop);
    c.op("GetPassangers", &T::GetPassangers);
    c.op("StartPassengerMoving", &T::StartPassengerMoving);
    c.op("StartPickUp", &T::StartPickUp);
    c.op("StartDrop", &T::StartDrop);
}

void TaxiBusStop::Init(bool isPick, bool isDropStop) {
    if (fc::GameObject* trigger = colliderObj.get())
        trigger->setActive(true);
    else
        fc::logError(gameObject().name + ": TaxiBusStop.colliderObj is missing; no taxi can park");
    // Fares left from an earlier run of this stop that never got in go, so two never stand
    // on one spot.
    for (const fc::Handle<Passenger>& p : allPassangers)
        if (Passenger* fare = p.get(); fare && !fare->RideCompleted)
            engine().destroy(&fare->gameObject());
    // Must come before GetPassangers, which only appends: an old entry left in front would be
    // taken for the first passenger. Fares that have ridden are not destroyed here, but EndBusStop
    // no longer reaches them.
    allPassangers.clear();
    GetPassangers();
    isPickUp = isPick;
    isDrop = isDropStop;
}

// Unlike Init, this also destroys fares that have already reached the taxi.
void TaxiBusStop::EndBusStop() {
    for (const fc::Handle<Passenger>& p : allPassangers)
        if (Passenger* fare = p.get()) engine().destroy(&fare->gameObject());
}

void TaxiBusStop::GetPassangers() {
    if (allPrefabs.empty()) {
        fc::logError(gameObject().name + ": TaxiBusStop.allPrefabs is empty; no passengers");
        return;
    }
    for (int32_t i = 0; i < numberOfPassanger; ++i) {
        fc::GameObject* at = spot(static_cast<size_t>(i));
        // The first missing spot ends the filling: with three fares wanted and two points, i = 2
        // finds none and two fares are placed.
        if (!at) return;
        // Used as an index, so the upper bound must stay excluded: three templates allow 0, 1 and
        // 2.
        const auto pick = engine().random().range(0, static_cast<int32_t>(allPrefabs.size()));
        const fc::TemplateRef& t = allPrefabs[static_cast<size_t>(pick)];
        fc::GameObject* copy =
            t ? engine().instantiate(t, at->transform().position(), at->transform().rotation())
              : nullptr;
        Passenger* fare = copy ? copy->getComponent<Passenger>() : nullptr;
        if (!fare) {
            fc::logError(gameObject().name + ": TaxiBusStop.allPrefabs[" + std::to_string(pick) +
                         "] gives no Passenger; the spot stays empty");
            // The copy already stands in the world, so one without a Passenger has to be removed
            // again.
            if (copy) engine().destroy(copy);
            continue;
        }
        // A skipped spot leaves no gap in the list: if spot 0 fails, the fare on spot 1 becomes
        // the first passenger.
        allPassangers.push_back(fare->handleAs<Passenger>());
    }
}

void TaxiBusStop::StartPassengerMoving() {
    // Acts only for a stop set up purely as a drop-off; with both flags set nothing moves.
    if (isDrop && !isPickUp) StartDrop();
}

void TaxiBusStop::StartDrop() {
    Passenger* fare = firstPassenger();
    fc::GameObject* to = spot(0);
    if (fare && to) fare->LeaveCarPassanger(to);
}

Passenger* TaxiBusStop::firstPassenger() const {
    // The empty test comes first because front() on an empty vector is undefined.
    Passenger* fare = allPassangers.empty() ? nullptr : allPassangers.front().get();
    if (!fare)
        fc::logError(gameObject().name + ": TaxiBusStop has no first passenger; the step is "
                                         "skipped");
    return fare;
}

fc::GameObject* TaxiBusStop::spot(size_t i) const {
    fc::GameObject* at = i < allPoints.size() ? allPoints[i].get() : nullptr;
    if (!at)
        fc::logError(gameObject().name + ": TaxiBusStop.allPoints[" + std::to_string(i) +
                     "] is missing; the step is skipped");
    return at;
}
