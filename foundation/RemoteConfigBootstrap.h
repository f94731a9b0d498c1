#pragma once
#include "engine/core/Descriptor.h"

class GameVisits;

// Starts the cloud services when the splash scene starts: remote configuration, analytics, the
// visit days and the active-days events.
class RemoteConfigBootstrap : public engine::Component {
    ENGINE_COMPONENT(RemoteConfigBootstrap)
  public:
    engine::Handle<GameVisits> Visits_;
    static constexpr const char* LastActiveMessageSentDateKey = "LastActiveMessageSentDate";
    static constexpr bool ShowLogs = false;

    void Start() override;
};
