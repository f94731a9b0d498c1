#pragma once
#include "cafe/Currency.h"
#include "engine/core/Descriptor.h"

// The currency exchange screen. The café needs only its currency-to-town lookup so far.
class Cantor : public engine::Component {
    ENGINE_COMPONENT(Cantor)
  public:
    engine::Handle<engine::GameObject> Window_;  // the exchange window; shown while the screen is open

    // The index of the first town (play order) that pays in `currency`, or -1 (always for gems).
    static int CurrencyToWorldId(Hollowbean::Currency currency);
    bool IsActive() const;
};
