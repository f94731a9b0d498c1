#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

// One memory tier: devices with more than `MinimumDeviceMemory` megabytes load the atlas variants
// it names.
struct DeviceQualitySettings {
    ENGINE_RECORD_BODY(DeviceQualitySettings)
    int MinimumDeviceMemory = 0;
    std::map<std::string, std::string> AtlasVariantPostfixPerAtlas;  // atlas tag -> postfix
    std::string DefaultPostfix;

    std::string GetAtlasVariantPosftix(const std::string& atlas) const;
};

// The tier table and where each atlas's bundle lies. The tier is chosen on the first query that
// needs it and kept for the run.
class QualityManager : public engine::DataAsset {
    ENGINE_ASSET(QualityManager)
  public:
    bool ForceLow_ = false;
    std::vector<::DeviceQualitySettings> DeviceQualitySettings_;  // largest memory first
    std::map<std::string, std::string> BundleVariantsPaths_;      // tag -> bundle path
    std::map<std::string, std::string> ManualBundleVariantsPaths_;

    std::string GetAtlasPostfix(const std::string& atlasName);
    std::optional<std::string> GetAtlasPath(const std::string& atlasName) const;
    bool ShouldAtlasBeLoadedManually(const std::string& atlasName) const;
    bool ShouldClearBundledAtlases();

    // The chosen tier (chooses it on first use).
    const ::DeviceQualitySettings& CurrentSetting();

  private:
    std::optional<::DeviceQualitySettings> CurrentSetting_;
};
