/*
 * Registers the mission component types with the reflection system, one call per type.
 * registerClass is a template that works on the class itself, so the class declarations have to be
 * visible here, which is what the long include list is for. A new mission type needs its header
 * above and a line in the function below. The calls go in groups: shared mission parts first, then
 * the tasks, the numbered missions, the cut scenes and last the taxi jobs.
 */
#include "missions/missions.h"

#include "missions/ArrowFollowTarget.h"
#include "missions/Bomb.h"
#include "missions/BriefcaseCutSceneControl.h"
#include "missions/ChallengeGoal.h"
#include "missions/ChallengeOffer.h"
#include "missions/Checkpoint.h"
#include "missions/CollectCoins.h"
#include "missions/CutSceneHero.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "missions/DollyTrackAnimator.h"
#include "missions/DrawLineRenderer.h"
#include "missions/M_ChaseMission.h"
#include "missions/M_DestroyBuilding.h"
#include "missions/M_DestroyCars.h"
#include "missions/M_DestroyVehicle.h"
#include "missions/M_DiffuseBomb.h"
#include "missions/M_DriveTank.h"
#include "missions/M_EvadeArea.h"
#include "missions/M_Evade_Police.h"
#include "missions/M_FollowCycle.h"
#include "missions/M_GetOnHelicopter.h"
#include "missions/M_GetOnHoverBike.h"
#include "missions/M_GetOnTank.h"
#include "missions/M_GoToPoint.h"
#include "missions/M_HelicopterDrive.h"
#include "missions/M_KillEnemy.h"
#include "missions/M_MissionEnd.h"
#include "missions/M_MissionStart.h"
#include "missions/M_Mission_1.h"
#include "missions/M_Mission_10.h"
#include "missions/M_Mission_2.h"
#include "missions/M_Mission_3.h"
#include "missions/M_Mission_4.h"
#include "missions/M_Mission_5.h"
#include "missions/M_Mission_6.h"
#include "missions/M_Mission_7.h"
#include "missions/M_Mission_8.h"
#include "missions/M_Mission_9.h"
#include "missions/M_SimpleCutScene.h"
#include "missions/M_SniperMission.h"
#include "missions/M_StopMotorBike.h"
#include "missions/MissionManager.h"
#include "missions/MissionTask.h"
#include "missions/OpenWorldMissionManager.h"
#include "missions/Passenger.h"
#include "missions/SimpleCutScene.h"
#include "missions/TaxiBusStop.h"
#include "missions/TaxiHelper.h"
#include "missions/TaxiMission.h"
#include "missions/TaxiMissionDrop.h"
#include "missions/TaxiMissionDropCutScene.h"
#include "missions/TaxiMissionEnd.h"
#include "missions/TaxiMissionManager.h"
#include "missions/TaxiMissionPick.h"
#include "missions/TaxiMissionPickUpCutScene.h"
#include "missions/TaxiMissionStart.h"

#include "platform/core/Reflection.h"

// The calls only hand over types; no mission is created or started here. What a type offers by
// name is listed in its own describe, such as the Init operation of TaxiMissionPick.
void registerMissionsClasses() {
    fc::registerClass<MissionManager>();
    fc::registerClass<ArrowFollowTarget>();
    fc::registerClass<DrawLineRenderer>();
    fc::registerClass<MissionTask>();
    fc::registerClass<Checkpoint>();
    fc::registerClass<Bomb>();
    fc::registerClass<CollectCoins>();
    fc::registerClass<ChallengeGoal>();
    fc::registerClass<ChallengeOffer>();
    // M_Task has no header of its own name in the list above; its declaration comes in through one
    // of the others.
    fc::registerClass<M_Task>();
    fc::registerClass<M_MissionStart>();
    fc::registerClass<M_MissionEnd>();
    fc::registerClass<M_KillEnemy>();
    fc::registerClass<M_SniperMission>();
    fc::registerClass<M_DestroyCars>();
    fc::registerClass<M_ChaseMission>();
    fc::registerClass<M_GoToPoint>();
    fc::registerClass<M_DriveTank>();
    fc::registerClass<M_HelicopterDrive>();
    fc::registerClass<M_FollowCycle>();
    fc::registerClass<M_StopMotorBike>();
    fc::registerClass<M_EvadeArea>();
    fc::registerClass<M_Evade_Police>();
    // Not the same type as SimpleCutScene, which is registered further down, so both lines are
    // needed.
    fc::registerClass<M_SimpleCutScene>();
    fc::registerClass<M_DiffuseBomb>();
    fc::registerClass<M_DestroyBuilding>();
    fc::registerClass<M_GetOnHelicopter>();
    fc::registerClass<M_GetOnHoverBike>();
    fc::registerClass<M_GetOnTank>();
    fc::registerClass<M_DestroyVehicle>();
    // The numbered missions are ten separate classes, each with its own header and its own line
    // here.
    fc::registerClass<M_Mission_1>();
    fc::registerClass<M_Mission_2>();
    fc::registerClass<M_Mission_3>();
    fc::registerClass<M_Mission_4>();
    fc::registerClass<M_Mission_5>();
    fc::registerClass<M_Mission_6>();
    fc::registerClass<M_Mission_7>();
    fc::registerClass<M_Mission_8>();
    fc::registerClass<M_Mission_9>();
    fc::registerClass<M_Mission_10>();
    fc::registerClass<CutSceneObj>();
    fc::registerClass<CutSceneManager>();
    fc::registerClass<SimpleCutScene>();
    fc::registerClass<BriefcaseCutSceneControl>();
    fc::registerClass<DollyTrackAnimator>();
    fc::registerClass<CutSceneHero>();
    // The open world's taxi jobs.
    fc::registerClass<OpenWorldMissionManager>();
    // Besides being a component, this class implements the TaxiJobs and TaxiJobState interfaces of
    // the level folder; the registration names only the concrete class.
    fc::registerClass<TaxiMissionManager>();
    fc::registerClass<TaxiMission>();
    fc::registerClass<TaxiMissionStart>();
    // Registered as the concrete step; its base class TaxiRouteStep gets no line here.
    fc::registerClass<TaxiMissionPick>();
    fc::registerClass<TaxiMissionPickUpCutScene>();
    fc::registerClass<TaxiMissionDrop>();
    fc::registerClass<TaxiMissionDropCutScene>();
    fc::registerClass<TaxiMissionEnd>();
    fc::registerClass<TaxiBusStop>();
    fc::registerClass<Passenger>();
    fc::registerClass<TaxiHelper>();
}
