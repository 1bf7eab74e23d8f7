#pragma once
// Vehicles: entering and leaving the city's cars and motorbikes (the switcher, the car and
// bike helpers), and the wheel vehicles the game drives itself with their anti-stuck wheels.
void registerVehiclesClasses();
