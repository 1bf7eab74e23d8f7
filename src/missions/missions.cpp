#include "missions/missions.h"

#include "missions/ArrowFollowTarget.h"
#include "missions/BriefcaseCutSceneControl.h"
#include "missions/CutSceneHero.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "missions/DollyTrackAnimator.h"
#include "missions/MissionManager.h"
#include "missions/SimpleCutScene.h"

#include "platform/core/Reflection.h"

void registerMissionsClasses() {
    fc::registerClass<MissionManager>();
    fc::registerClass<ArrowFollowTarget>();
    fc::registerClass<CutSceneObj>();
    fc::registerClass<CutSceneManager>();
    fc::registerClass<SimpleCutScene>();
    fc::registerClass<BriefcaseCutSceneControl>();
    fc::registerClass<DollyTrackAnimator>();
    fc::registerClass<CutSceneHero>();
}
