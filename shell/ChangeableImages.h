#pragma once
#include "engine/core/Descriptor.h"

// The current town's avatar, coin or side business on a UI image, each time the image is enabled
// (once the game manager exists).
class ChangeableImages : public engine::Component {
    ENGINE_COMPONENT(ChangeableImages)
  public:
    enum class ImageType : int {
        smallAvatar = 0,
        bigAvatar = 1,
        menu = 2,
        coin = 3,
        coinStack = 4,
        coin2d = 5,
        coin2dGrey = 6,
        // The owned side businesses as their screens show them.
        cakeShop = 7,
        coffeeToGo = 8
    };
    ImageType imageType_ = ImageType::smallAvatar;

    void SetIcon();
    void OnEnable() override;
};

// The current town's coin stack on a sprite renderer, each time it is enabled.
class ChangeableSpriteRenderer : public engine::Component {
    ENGINE_COMPONENT(ChangeableSpriteRenderer)
  public:
    enum class ImageType : int { CoinStack = 0 };
    ImageType imageType_ = ImageType::CoinStack;

    void SetIcon();
    void OnEnable() override;
};

// The current town's coin look on a particle system, each time it is enabled.
class ChangeableMaterial : public engine::Component {
    ENGINE_COMPONENT(ChangeableMaterial)
  public:
    void SetMaterial();
    void OnEnable() override;
};
