/*
 * Keeps the option list of a tester's panel and a cache of the texts shown for it. Value looks
 * only in that cache and runs no callback; Read fills it, for the whole list when options are set,
 * when the panel opens and at Refresh, and for one option at PropertyChanged. Actions and switches
 * are looked up by name, and showing or hiding the panel passes through SetVisible, which tells
 * the listeners.
 */
#include "engine/platform/DebugConsole.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct ConsoleState {
    std::vector<DebugConsole::Option> options;
    std::map<std::string, std::string> values;
    std::vector<std::pair<std::string, DebugConsole::VisibilityListener>> listeners;
    bool visible = false;
};
ConsoleState& S() {
    return ProcessState::Get<ConsoleState>();
}

// The pointer aims into the option vector, so it dangles once SetOptions replaces the list. Of two
// options with the same name the first is found.
const DebugConsole::Option* Find(const std::string& name) {
    for (const auto& o : S().options)
        if (o.name == name) return &o;
    return nullptr;
}

// An option whose callback is missing gets no entry, so Value gives an empty text for it.
void Read(const DebugConsole::Option& o) {
    if (o.kind == DebugConsole::Kind::ReadOnly && o.read) S().values[o.name] = o.read();
    if (o.kind == DebugConsole::Kind::Toggle && o.get) S().values[o.name] = o.get() ? "true" : "false";
}

// The flag is set before the listeners are told, so one that asks for the same state again returns
// at once instead of looping. The refresh comes first so that listeners find current texts through
// Value.
void SetVisible(bool visible) {
    ConsoleState& s = S();
    if (s.visible == visible) return;
    s.visible = visible;
    if (visible) DebugConsole::Refresh();
    // A listener may add or remove listeners: call a copy.
    const auto listeners = s.listeners;
    for (const auto& [key, listener] : listeners)
        if (listener) listener(visible);
}
}  // namespace

void DebugConsole::SetOptions(std::vector<Option> options) {
    S().options = std::move(options);
    // Without this, texts of options that are gone would still be found by name.
    S().values.clear();
    Refresh();
}

const std::vector<DebugConsole::Option>& DebugConsole::Options() {
    return S().options;
}

bool DebugConsole::Invoke(const std::string& name) {
    const Option* o = Find(name);
    if (!o || o->kind != Kind::Action || !o->action) {
        Log::Error("debug console: no action named '" + name + "'");
        return false;
    }
    const auto action = o->action;  // the action may replace the options
    action();
    return true;
}

bool DebugConsole::SetToggle(const std::string& name, bool value) {
    const Option* o = Find(name);
    if (!o || o->kind != Kind::Toggle || !o->set) {
        Log::Error("debug console: no switch named '" + name + "'");
        return false;
    }
    // Copied because the setter may replace the options, after which `o` may dangle; that is also
    // why the re-read below goes by name. The cached text then comes from the option's getter, not
    // from `value`, so a setter that ignores the request shows the state that really holds.
    const auto set = o->set;
    set(value);
    PropertyChanged(name);
    return true;
}

std::string DebugConsole::Value(const std::string& name) {
    const auto it = S().values.find(name);
    return it == S().values.end() ? std::string() : it->second;
}

void DebugConsole::PropertyChanged(const std::string& name) {
    if (const Option* o = Find(name)) Read(*o);
}

void DebugConsole::Refresh() {
    for (const auto& o : S().options) Read(o);
}

bool DebugConsole::IsPanelVisible() {
    return S().visible;
}

void DebugConsole::ShowPanel() {
    SetVisible(true);
}

void DebugConsole::HidePanel() {
    SetVisible(false);
}

void DebugConsole::AddVisibilityListener(const std::string& key, VisibilityListener listener) {
    // A replaced listener keeps its place in the calling order.
    for (auto& [k, l] : S().listeners)
        if (k == key) {
            l = std::move(listener);
            return;
        }
    S().listeners.emplace_back(key, std::move(listener));
}

void DebugConsole::RemoveVisibilityListener(const std::string& key) {
    auto& list = S().listeners;
    std::erase_if(list, [&](const auto& entry) { return entry.first == key; });
}

}  // namespace engine
