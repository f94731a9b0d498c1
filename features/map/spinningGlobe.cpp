/*
 * Registers the component with the engine, with no fields to describe.
 */
#include "features/map/spinningGlobe.h"

ENGINE_DESCRIBE(spinningGlobe, engine::Component)
