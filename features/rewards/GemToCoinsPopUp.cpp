#include "features/rewards/GemToCoinsPopUp.h"

ENGINE_DESCRIBE(GemToCoinsPopUp, engine::Component)
