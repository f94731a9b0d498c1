/*
 * Puts the current town's artwork on an object whenever one of these components is enabled. Each
 * OnEnable hands its own apply method to a shared helper, which runs it once the game manager
 * exists. The apply method then looks up the town, fetches the target component from its own
 * object and replaces the sprite; if either is missing, the old look stays.
 */
#include "shell/ChangeableImages.h"

#include "cafe/GameManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "features/towns/World.h"
#include "shell/TownLook.h"

ENGINE_DESCRIBE(ChangeableImages, engine::Component, ENGINE_FIELD(imageType_), ENGINE_METHOD(SetIcon))
ENGINE_DESCRIBE(ChangeableSpriteRenderer, engine::Component, ENGINE_FIELD(imageType_), ENGINE_METHOD(SetIcon))
ENGINE_DESCRIBE(ChangeableMaterial, engine::Component, ENGINE_METHOD(SetMaterial))

using Hollowbean::GameManager;

namespace {
// Calls `apply` on the component once the game manager exists, unless the component went first.
template <class C>
void ApplyOnceManagerExists(C* component, void (C::*apply)()) {
    // The wait can outlast the component, so the callback holds a handle instead of the raw
    // pointer and does nothing when that handle comes back null.
    engine::Handle<C> self = component;
    GameManager::WaitForGameManager(component, [self, apply] {
        if (C* c = self.get()) (c->*apply)();
    });
}
}  // namespace

void ChangeableImages::OnEnable() {
    ApplyOnceManagerExists(this, &ChangeableImages::SetIcon);
}
void ChangeableSpriteRenderer::OnEnable() {
    ApplyOnceManagerExists(this, &ChangeableSpriteRenderer::SetIcon);
}
void ChangeableMaterial::OnEnable() {
    ApplyOnceManagerExists(this, &ChangeableMaterial::SetMaterial);
}

void ChangeableImages::SetIcon() {
    const World* world = TownLook::Town(-1);
    auto* image = gameObject()->GetComponent<engine::ui::Image>();
    if (!world || !image) return;
    // An imageType_ outside the list matches no case and keeps the sprite already shown.
    switch (imageType_) {
        // The avatars always show the upgraded manager.
        case ImageType::smallAvatar:
            image->sprite = world->SmallAvatarUpgraded();
            break;
        case ImageType::bigAvatar:
            image->sprite = world->BigAvatarUpgraded();
            break;
        case ImageType::menu:
            image->sprite = world->MenuAvatarUpgraded();
            break;
        case ImageType::coin:
            image->sprite = world->Coin();
            break;
        case ImageType::coinStack:
            image->sprite = world->CoinStack();
            break;
        case ImageType::coin2d:
            image->sprite = world->Coin2d();
            break;
        case ImageType::coin2dGrey:
            image->sprite = world->Coin2dGrey();
            break;
        case ImageType::cakeShop:
            // The side businesses are looked up by their ChangingAssets type instead of through a
            // World getter, and the lookup is also given the sprite the image shows now.
            image->sprite = TownLook::Sprite(-1, ChangingAssets::type::CakeShop, image->sprite);
            break;
        case ImageType::coffeeToGo:
            image->sprite = TownLook::Sprite(-1, ChangingAssets::type::CoffeeToGo, image->sprite);
            break;
    }
}

void ChangeableSpriteRenderer::SetIcon() {
    const World* world = TownLook::Town(-1);
    auto* sprite = gameObject()->GetComponent<engine::SpriteRenderer>();
    // This enum is numbered apart from the one in ChangeableImages: the coin stack is 0 here and 4
    // there, so values cannot be carried over.
    if (world && sprite && imageType_ == ImageType::CoinStack) sprite->sprite = world->CoinStack();
}

// The particle system's sprite is its material: the renderer has no other.
void ChangeableMaterial::SetMaterial() {
    const World* world = TownLook::Town(-1);
    auto* particles = gameObject()->GetComponent<engine::ParticleSystem>();
    if (world && particles) particles->sprite = world->CoinMaterial();
}
