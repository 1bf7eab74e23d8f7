#pragma once
// A taxi mission's stop: its trigger (tagged "BusStop") where the taxi parks, its passenger
// spots (spot 0 is also where a dropped passenger walks to) and the passengers copied onto
// them from random templates while the stop is in use.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <cstdint>
#include <vector>

class Passenger;

class TaxiBusStop : public fc::Component {
    FC_COMPONENT(TaxiBusStop, fc::Component)
public:
    std::vector<fc::TemplateRef> allPrefabs;
    std::vector<fc::Handle<fc::GameObject>> allPoints;
    std::vector<fc::Handle<Passenger>> allPassangers;
    int32_t numberOfPassanger = 1;
    fc::Handle<fc::GameObject> colliderObj;
    bool isPickUp = false;
    bool isDrop = false;

    void Init(bool isPick, bool isDropStop);
    void EndBusStop();
    void GetPassangers();
    void StartPassengerMoving();
    void StartPickUp() {}
    void StartDrop();
    // The stop's first passenger, still there; null (logged) when there is none.
    Passenger* firstPassenger() const;
    // Spot `i`, or null (logged) when the stop has no such spot.
    fc::GameObject* spot(size_t i) const;
};
