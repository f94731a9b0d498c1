/*
 * Fills the VIP offer, carries out its acceptance and sends the walking VIP when it is closed.
 * Show takes the portrait from the current manager's world and the gem figure from remote config.
 * BoostForAd passes the boost to the game manager and dismisses a walking VIP, while Close
 * schedules a new walk. Both report an analytics event named VIP.
 */
#include "features/boosts/VipPopUp.h"

#include <charconv>
#include <cmath>

#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/boosts/FiveSecondSectionManager.h"
#include "features/boosts/IgnoredVIP.h"
#include "features/rewards/TipsController.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CloudServicesManager.h"

ENGINE_DESCRIBE(VipPopUp, PopUpWidget, ENGINE_FIELD(VIPAvatar_), ENGINE_FIELD(GemsAmount_),
                ENGINE_METHOD(BoostForAd))

namespace {
// A number in its shortest plain form: "5", "2.5".
std::string ShortNumber(double v) {
    if (!std::isfinite(v)) return "0";
    char buf[32];
    // This form of to_chars ignores the locale and needs at most 24 characters for a double. It
    // writes no terminating zero, so the string is built from the end pointer.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void SendVip(AnalyticEvents::EventType type) {
    const std::vector<AnalyticsParameter> params{{"Name", std::string("VIP")}};
    AnalyticEvents::SendNiceEvent(type, "", &params);
}
}  // namespace

void VipPopUp::Show() {
    PopUpWidget::Show();
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    Hollowbean::WorldsManager* worlds = gm ? gm->WorldsManager() : nullptr;
    // With no manager, world or portrait name, the image keeps the sprite it already has.
    if (const World* town = worlds ? worlds->GetWorld(-1) : nullptr)
        if (engine::ui::Image* img = VIPAvatar_.get(); img && !town->VIPAvatar().empty())
            img->sprite = town->VIPAvatar();
    if (engine::ui::Text* t = GemsAmount_.get())
        t->text = ShortNumber(CloudServicesManager::GetConfigValue("VipGemRate").DoubleValue());
}

// No advert is requested in here; the call itself counts one as watched and grants the boost.
void VipPopUp::BoostForAd() {
    FiveSecondSectionManager::WatchedAd();
    if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance()) gm->BoostForAd(2);
    if (IgnoredVIP* vip = IgnoredVIP::THIS()) vip->DestroyMe();
    SendVip(AnalyticEvents::EventType::BoostBoughtForAd);
}

engine::Routine VipPopUp::DelayForSpawningVip() {
    co_await engine::WaitForSeconds(0.5f);
    // The VIP is looked up after the wait, since it may have gone meanwhile. If it is still
    // walking from an earlier offer, Spawn leaves it alone.
    if (IgnoredVIP* vip = IgnoredVIP::THIS()) vip->Spawn();
}

void VipPopUp::Close() {
    if (Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance())
        gm->StartCoroutine(DelayForSpawningVip());
    PopUpWidget::Close();
    if (TipsController* tips = TipsController::Instance()) tips->StartUpdate(2);
    SendVip(AnalyticEvents::EventType::BoostClosed);
}
