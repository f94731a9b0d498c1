#include "shell/NoFundsPopUp.h"

ENGINE_DESCRIBE(NoFundsPopUp, PopUpWidget)

void NoFundsPopUp::SetContent(ResourceType resourceType, int amount) {
    resourceType_ = resourceType;
    amount_ = amount;
}
