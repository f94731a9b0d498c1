#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

// The age panel: stores the player's answer and tells the advert SDK whether the player is
// age-restricted (under 16).
class AgeVerification : public engine::Component {
    ENGINE_COMPONENT(AgeVerification)
  public:
    engine::Handle<engine::GameObject> AdultOptionToggle_;  // shown while the player is not age-restricted
    engine::Handle<engine::GameObject> KidOptionToggle_;    // shown while the player is age-restricted

    // Stored answers. Writing the age-restricted flag also tells the SDK.
    static bool IsAgeRestrictedUser();
    static void IsAgeRestrictedUser(bool value);
    static bool IsUserAgeVerified();
    static void IsUserAgeVerified(bool value);

    void OnEnable() override;
    // The answer buttons, each with its bool.
    void VerifyUserAge(bool isAgeRestrictedUser);
    void SwitchToggle();

  private:
    void RefreshToggles();
};
