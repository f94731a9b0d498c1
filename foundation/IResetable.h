#pragma once

// Something that can be put back into its first state.
class IResetable {
  public:
    virtual ~IResetable() = default;
    virtual void ResetSelf() = 0;
};
