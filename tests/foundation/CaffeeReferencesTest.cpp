/*
 * Loads the shipped café scene in a bare engine and checks that CaffeeReferences hands out a
 * non-null pointer for each system in its table.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "features/boosts/BoostController.h"
#include "features/boosts/IgnoredVIP.h"
#include "features/daily/CakeShop.h"
#include "features/daily/CoffeeToGo.h"
#include "features/map/GlobeController.h"
#include "features/rewards/TipsController.h"
#include "features/towns/PathOfFame.h"
#include "features/tutorials/GlobalTutorial.h"
#include "foundation/CaffeeReferences.h"

namespace {

TEST(CaffeeReferences, TheCafeWiresEveryReferenceToALiveObject) {
    // The sink is shared by the whole process, so it is put back at the end. The inner block
    // destroys the engine first, which keeps its shutdown messages silent too.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    {
        engine::Engine e(engine::EngineOptions{CAFE_CONTENT_DIR});
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Caffeteria"));
        const CaffeeReferences* r = CaffeeReferences::Instance();
        ASSERT_NE(r, nullptr);
        // The references have unrelated types; as const void* they fit one table, each with the
        // name to print on failure.
        const std::pair<const char*, const void*> refs[] = {
            {"PopUpManager", r->PopUpManager()},
            {"Agreements", r->Agreements()},
            {"BoostController", r->BoostController()},
            {"BoostsForAds", r->BoostsForAds()},
            {"NotificationsManager", r->NotificationsManager()},
            {"TipsController", r->TipsController()},
            {"GlobalTutorial", r->GlobalTutorial()},
            {"GlobeController", r->GlobeController()},
            {"SpinningGlobe", r->SpinningGlobe()},
            {"IgnoredVIP", r->IgnoredVIP()},
            {"Cantor", r->Cantor()},
            {"PathOfFame", r->PathOfFame()},
            {"PathOfFameManager", r->PathOfFameManager()},
            {"GemToCoins", r->GemToCoins()},
            {"CakeShop", r->CakeShop()},
            {"CoffeeToGo", r->CoffeeToGo()},
        };
        // EXPECT rather than ASSERT, so one run reports every missing reference and still reaches
        // the sink's reset.
        for (const auto& [name, ref] : refs) EXPECT_NE(ref, nullptr) << name;
    }
    engine::Log::ResetSink();
}

}  // namespace
