/*
 * Starts the cloud services and analytics, then loads the visits, reports active days from them
 * and saves them; without a visits object it stops after analytics.
 */
#include "foundation/RemoteConfigBootstrap.h"

#include "features/towns/GameVisits.h"
#include "foundation/AnalyticEvents.h"
#include "foundation/CloudServicesManager.h"

ENGINE_DESCRIBE(RemoteConfigBootstrap, engine::Component, ENGINE_FIELD(Visits_))

void RemoteConfigBootstrap::Start() {
    CloudServicesManager::Initialize([](bool, BackendError) { engine::Log::Info("Cloud Inited"); });
    AnalyticEvents::Init();
    if (!Visits_) return;
    Visits_->Load();
    AnalyticEvents::SendActiveDaysEvents(*Visits_);
    Visits_->Save();
}
