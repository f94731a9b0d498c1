#include "features/boosts/BoostPopup.h"

ENGINE_DESCRIBE(BoostPopup, PopUpWidget)
