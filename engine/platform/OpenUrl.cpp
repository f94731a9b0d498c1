/*
 * Records each requested address, then hands it to the browser callback if one is set and the
 * address passes the web check. The record and the callback share one per-process state. Recording
 * comes first, so refused addresses show up in Opened() too.
 */
#include "engine/platform/OpenUrl.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct OpenedUrls {
    std::vector<std::string> addresses;
    OpenUrl::Browser browser;
};

// The prefix must be given in lower case, since only the characters of s are lowered.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool OpenUrl::IsWebAddress(const std::string& address) {
    for (const char c : address)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    for (const std::string scheme : {"https://", "http://"})
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

void OpenUrl::Open(const std::string& address) {
    Log::Info("open link: " + address);
    auto& state = ProcessState::Get<OpenedUrls>();
    state.addresses.push_back(address);
    if (!state.browser) return;
    if (!IsWebAddress(address)) {
        Log::Warning("open link: not a web address, not opened: " + address);
        return;
    }
    std::string error;
    if (!state.browser(address, error)) Log::Warning("open link: the browser did not open: " + error);
}

const std::vector<std::string>& OpenUrl::Opened() {
    return ProcessState::Get<OpenedUrls>().addresses;
}

void OpenUrl::SetBrowser(Browser browser) {
    ProcessState::Get<OpenedUrls>().browser = std::move(browser);
}

}  // namespace engine
