#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

// What a town puts on one of the café's neutral objects: a template placed as its child, or a sprite.
struct ChangeableAsset {
    ENGINE_RECORD_BODY(ChangeableAsset)
    engine::Handle<engine::GameObject> AssetObject;  // a prefab
    std::string AssetObjectSprite;                   // content path
    bool NoChangesInTransform = true;                // true: the copy keeps the template's own transform
    glm::vec3 LocalPosition{0, 0, 0};
    glm::vec3 LocalRotation{0, 0, 0};  // Euler degrees
    glm::vec3 LocalScale{1, 1, 1};
};

// One entry of a town's look: which kind of object it dresses and with what.
struct ChangingAssets {
    ENGINE_RECORD_BODY(ChangingAssets)
    enum class type : int {
        none = 0,
        table = 1,
        hoker = 2,
        pole = 3,
        background = 4,
        floor = 5,
        Coin3dStack_SpriteRenderer = 6,
        Coin3dStack_UiImage = 7,
        Coin2dActive = 8,
        Coin2dLocked = 9,
        IgnoredVip = 10,
        Bar = 11,
        Cup = 12,
        Cup_plate = 13,
        // The side businesses' owned looks, read by the building and the stand themselves.
        CakeShop = 14,
        CakeShopBaker = 15,
        CoffeeToGo = 16,
        CoffeeToGoCup = 17,
    };
    enum class changeType : int { none = 0, SceneObject = 1, SpriteRenderer = 2, UiImage = 3 };

    type AssetType_ = type::none;
    ChangeableAsset Asset_;

    type AssetType() const { return AssetType_; }
    const ChangeableAsset& Asset() const { return Asset_; }
    changeType GetChangeType() const { return ChangeTypeOf(AssetType_); }

    static changeType ChangeTypeOf(type t);
    // The member's name as written above ("Coin3dStack_UiImage"); "?" outside the list.
    static const char* TypeName(type t);
};
