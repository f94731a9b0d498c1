/*
 * Scans the towns in list order for a currency, answering -1 also while the game manager or its
 * towns are missing, and tells whether the exchange window is showing.
 */
#include "features/map/Cantor.h"

#include "cafe/GameManager.h"
#include "features/towns/WorldsManager.h"

ENGINE_DESCRIBE(Cantor, engine::Component, ENGINE_FIELD(Window_))

int Cantor::CurrencyToWorldId(Hollowbean::Currency currency) {
    auto* gm = Hollowbean::GameManager::Instance();
    if (!gm || !gm->WorldsManager()) return -1;
    const auto worlds = gm->WorldsManager()->Worlds();
    for (size_t i = 0; i < worlds.size(); ++i)
        if (worlds[i]->Currency() == currency) return static_cast<int>(i);
    return -1;
}

bool Cantor::IsActive() const {
    return Window_ && Window_->activeInHierarchy();
}
