#pragma once
// What the gameplay screen asks of the taxi missions: the next job in the car the hero sits
// in, 7 s after the last one paid. Declared here so level/ never includes missions/; the taxi
// mission manager implements it.
namespace fc {
class CarController;
}

class TaxiJobs {
public:
    // Starts a random taxi mission driven with `taxiCar` (the kit car controller of the car).
    virtual void StartTaxiMission(fc::CarController* taxiCar) = 0;

protected:
    ~TaxiJobs() = default;
};
