/*
 * Settles the version text on Awake, content's value first and the build's version as fallback,
 * then publishes it process-wide and writes it to the Text on the same object when there is one.
 */
#include "services/consent/GetVersion.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Text.h"

ENGINE_DESCRIBE(GetVersion, engine::Component, ENGINE_FIELD(VersionName_))

namespace {
struct Statics {
    std::string versionName;
};
}  // namespace

// Empty until a GetVersion has run Awake in this process.
const std::string& GetVersion::VersionName() {
    return engine::ProcessState::Get<Statics>().versionName;
}

void GetVersion::Awake() {
    if (VersionName_.empty()) VersionName_ = engine::Application::version();
    engine::ProcessState::Get<Statics>().versionName = VersionName_;
    if (auto* text = gameObject()->GetComponent<engine::ui::Text>()) text->text = VersionName_;
}
