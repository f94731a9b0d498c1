/*
 * Sorts the kinds of town-dressed objects by how a change is made to them, and gives each kind a
 * printable name. Both functions work from the enum value alone, so an entry's change type follows
 * from its AssetType_ and is not stored. A new enum member needs a case in the switch, unless none
 * is right for it, and a name in the table.
 */
#include "shell/ChangingAssets.h"

#include <iterator>

#include "engine/core/GameObject.h"

ENGINE_DESCRIBE_RECORD(ChangeableAsset, ENGINE_FIELD(AssetObject), ENGINE_FIELD(AssetObjectSprite),
                       ENGINE_FIELD(NoChangesInTransform), ENGINE_FIELD(LocalPosition),
                       ENGINE_FIELD(LocalRotation), ENGINE_FIELD(LocalScale))
ENGINE_DESCRIBE_RECORD(ChangingAssets, ENGINE_FIELD(AssetType_), ENGINE_FIELD(Asset_))

ChangingAssets::changeType ChangingAssets::ChangeTypeOf(type t) {
    switch (t) {
        case type::table:
        case type::hoker:
        case type::pole:
        case type::background:
        case type::IgnoredVip:
            return changeType::SceneObject;
        case type::floor:
        case type::Coin3dStack_SpriteRenderer:
        case type::Bar:
        case type::Cup:
        case type::Cup_plate:
        case type::CakeShop:
        case type::CakeShopBaker:
        case type::CoffeeToGo:
        case type::CoffeeToGoCup:
            return changeType::SpriteRenderer;
        case type::Coin3dStack_UiImage:
            return changeType::UiImage;
        // Reached for none, Coin2dActive and Coin2dLocked, and for numbers outside the enum.
        default:
            return changeType::none;
    }
}

const char* ChangingAssets::TypeName(type t) {
    // Indexed by the enum's number, so the order has to match it without gaps: a name inserted in
    // the middle shifts those after it.
    static const char* names[] = {"none",
                                  "table",
                                  "hoker",
                                  "pole",
                                  "background",
                                  "floor",
                                  "Coin3dStack_SpriteRenderer",
                                  "Coin3dStack_UiImage",
                                  "Coin2dActive",
                                  "Coin2dLocked",
                                  "IgnoredVip",
                                  "Bar",
                                  "Cup",
                                  "Cup_plate",
                                  "CakeShop",
                                  "CakeShopBaker",
                                  "CoffeeToGo",
                                  "CoffeeToGoCup"};
    const int i = static_cast<int>(t);
    // The 18 names cover 0 to 17: 17 gives "CoffeeToGoCup", while 18 and -1 give "?".
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "?";
}
