/*
 * Fills the not-enough-funds screen for coins or gems and leads on to the shop. Awake builds the
 * lookup tables and keeps the message template, so it has to run before SetContent, which writes
 * the name, amount and sprite from them.
 */
#include "shell/NoFundsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_DESCRIBE(NoFundsPopUp, PopUpWidget, ENGINE_FIELD(MessageText_), ENGINE_FIELD(NeededAmountText_),
                ENGINE_FIELD(ResourceImage_), ENGINE_FIELD(CoinsSprite_), ENGINE_FIELD(GemsSprite_),
                ENGINE_METHOD(GoToShop), ENGINE_METHOD(Close))

namespace {
// The search resumes behind the inserted text, so a replacement containing the pattern is not
// replaced again. The pattern must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}
}  // namespace

void NoFundsPopUp::Awake() {
    resourceNames_ = {{ResourceType::COINS, "coins"}, {ResourceType::GEMS, "gems"}};
    resourceSprites_ = {{ResourceType::COINS, CoinsSprite_}, {ResourceType::GEMS, GemsSprite_}};
    if (auto* message = MessageText_.get()) defaultText_ = message->text;
}

void NoFundsPopUp::SetContent(ResourceType resourceType, int amount) {
    resourceType_ = resourceType;
    amount_ = amount;
    // The type and amount are already stored here, but the texts and picture keep their previous
    // content.
    if (resourceType != ResourceType::COINS && resourceType != ResourceType::GEMS) {
        engine::Log::Error("NoFundsPopUp: no resource of type " +
                           std::to_string(static_cast<int>(resourceType)));
        return;
    }
    if (auto* message = MessageText_.get()) {
        // Starting from the template keeps "[res]" available for every later call.
        std::string text = defaultText_;
        ReplaceAll(text, "[res]", resourceNames_[resourceType]);
        message->text = text;
    }
    if (auto* needed = NeededAmountText_.get()) needed->text = std::to_string(amount);
    if (auto* image = ResourceImage_.get()) image->sprite = resourceSprites_[resourceType];
}

void NoFundsPopUp::GoToShop() {
    if (PopUpManager::IsPopUpOpened(PopUpManager::PopUpType::shop))
        PopUpManager::Close();
    else
        PopUpManager::Open(PopUpManager::PopUpType::shop);
}
