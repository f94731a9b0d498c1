#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

namespace engine::ui {
class Text;
}

// The build's code name on screen, in debug builds only (elsewhere the label switches itself off):
// an adjective and a first name drawn once per build and kept under the build's identifier, so
// every run of one build shows the same name and a new build gets a new one.
class RandomCodeName : public engine::Component {
    ENGINE_COMPONENT(RandomCodeName)
  public:
    engine::Handle<engine::ui::Text> Text_;
    std::vector<std::string> Adjectives_;
    std::vector<std::string> Nouns_;

    void Awake() override;
    static std::vector<std::string> BuildAdjectives();
    static std::vector<std::string> BuildNouns();
    std::string BuildCodeName() const;
};
