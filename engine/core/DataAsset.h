#pragma once
#include <string>

namespace engine {

class TypeInfo;

// Authored data shared by the whole run (a price list, a level table): loaded once from
// content/assets/<name>.json, never copied, and writable at run time (a remote price override
// stays for the rest of the process).
class DataAsset {
  public:
    virtual ~DataAsset() = default;
    virtual const TypeInfo& type() const = 0;
    const std::string& name() const { return name_; }

    // Runs once the asset's fields are read.
    virtual void OnEnable() {}

  private:
    friend class ContentLibrary;
    std::string name_;
};

}  // namespace engine
