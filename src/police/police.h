#pragma once
// The police: PoliceWantedSystem (the wanted level) on the scene's policeSystem, the police
// cars' PoliceCarAiController and their seated CarSittingPoliceMan, the PoliceCarSpawnPoints
// that ride with the traffic spawner, PoliceHelicopterController and RandomPoints.
void registerPoliceClasses();
