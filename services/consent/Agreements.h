#pragma once
#include "engine/core/Descriptor.h"
#include "engine/core/GameObject.h"

// The first-run consent and age flow: waits for the advert service, asks for consent until it is
// stored, then for the player's age until it is verified, and opens the welcome screen.
class Agreements : public engine::Component {
    ENGINE_COMPONENT(Agreements)
  public:
    engine::Handle<engine::GameObject> PopUp_;                 // the container shown for the whole flow
    engine::Handle<engine::GameObject> AcceptPopUp_;           // the consent panel
    engine::Handle<engine::GameObject> AgeVerificationPopUp_;  // the age panel

    // The routine of the flow; the caller runs it.
    engine::Routine ShowAgreements();
    // The consent panel's button.
    void GiveUserConsent();

    // Which panel waits for an answer (a headless run answers them as a player would).
    bool IsAskingConsent() const;
    bool IsAskingAge() const;
    // Answers the panel on screen as a player would: consent given, an adult. False: none waits.
    bool AnswerShownPanel();
};
