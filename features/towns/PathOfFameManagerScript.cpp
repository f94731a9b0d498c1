#include "features/towns/PathOfFameManagerScript.h"

ENGINE_DESCRIBE(PathOfFameManagerScript, engine::Component)
