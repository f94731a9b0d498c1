#pragma once
#include "engine/core/Descriptor.h"

namespace engine {
class ParticleSystem;
}

namespace Hollowbean {

class CoffeeCustomer;
class CoffeeWaitress;

// The bored bubble over a floor figure left waiting: a seated customer for its cup, a waitress at the
// bar. The wait sets the figure's bored timer to 0 and adds floor time to it at the end of every frame;
// once it reaches the figure's BoredDuration_, the figure's BoredMessage_ plays. The timer is the
// figure's own, since a pot tap pushes it ahead.
namespace BoredBubble {

// The wait, to be run on the figure itself, so that it stops with the figure.
engine::Routine Wait(engine::Handle<CoffeeCustomer> figure);
engine::Routine Wait(engine::Handle<CoffeeWaitress> figure);

// Stops the figure's wait, if one runs, and its bubble.
void Hide(engine::Component& figure, engine::RoutineHandle& wait, engine::ParticleSystem* bubble);

}  // namespace BoredBubble

}  // namespace Hollowbean
