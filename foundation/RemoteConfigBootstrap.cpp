#include "foundation/RemoteConfigBootstrap.h"

#include "features/GameVisits.h"
#include "foundation/AnalyticEvents.h"

ENGINE_DESCRIBE(RemoteConfigBootstrap, engine::Component, ENGINE_FIELD(Visits_))

void RemoteConfigBootstrap::Start() {
    // The remote values are the built-in defaults until a fetch is activated.
    engine::Log::Info("Cloud Inited");
    AnalyticEvents::Init();
    if (!Visits_) return;
    Visits_->Load();
    AnalyticEvents::SendActiveDaysEvents(*Visits_);
    Visits_->Save();
}
