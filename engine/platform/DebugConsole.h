#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The options panel of debug builds: the options a program lists (actions, values to read, switches)
// shown to a tester. This is the panel's model, which runs headless; a window build draws it on top
// of the frame (engine/debug). Main thread only; it lives in the process state.
class DebugConsole {
  public:
    enum class Kind { Action, ReadOnly, Toggle };
    struct Option {
        std::string category, name;
        Kind kind = Kind::Action;
        std::function<void()> action;       // Action
        std::function<std::string()> read;  // ReadOnly
        std::function<bool()> get;          // Toggle
        std::function<void(bool)> set;      // Toggle
    };
    using VisibilityListener = std::function<void(bool visible)>;

    // Replaces every option (a program lists its options again when its scene is made again).
    static void SetOptions(std::vector<Option> options);
    static const std::vector<Option>& Options();

    // Runs an action, or sets a switch, by name: false (with an error line) when there is none.
    static bool Invoke(const std::string& name);
    static bool SetToggle(const std::string& name, bool value);
    // The value shown for a read-only option: read when the panel opens, when the option's owner
    // says it changed, and at Refresh. Empty for an unknown name.
    static std::string Value(const std::string& name);
    static void PropertyChanged(const std::string& name);
    static void Refresh();

    static bool IsPanelVisible();
    // Both tell the visibility listeners, in the order they were added, when the state changes.
    static void ShowPanel();
    static void HidePanel();
    // A listener added again under the same key replaces the earlier one.
    static void AddVisibilityListener(const std::string& key, VisibilityListener listener);
    static void RemoveVisibilityListener(const std::string& key);
};

}  // namespace engine
