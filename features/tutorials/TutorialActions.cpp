/*
 * Describes the component to the engine, with its counting method listed.
 */
#include "features/tutorials/TutorialActions.h"

ENGINE_DESCRIBE(TutorialActions, engine::Component, ENGINE_METHOD(TutorialShowNextUpgradesUpgradeDone))
