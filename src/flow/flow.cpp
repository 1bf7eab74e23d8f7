/*
 * Registers the scene flow components as engine classes, so that the engine knows them by type and
 * name.
 */
#include "flow/flow.h"

#include "flow/LoadScene.h"
#include "flow/Loading.h"
#include "flow/LoadingSceneManager.h"
#include "flow/PersistantSceneManager.h"

void registerFlowClasses() {
    fc::registerClass<LoadingSceneManager>();
    fc::registerClass<Loading>();
    fc::registerClass<LoadScene>();
    fc::registerClass<PersistantSceneManager>();
}
