#include "engine/platform/OpenUrl.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"

namespace engine {

namespace {
struct OpenedUrls {
    std::vector<std::string> addresses;
};
}  // namespace

void OpenUrl::Open(const std::string& address) {
    Log::Info("open link: " + address);
    ProcessState::Get<OpenedUrls>().addresses.push_back(address);
}

const std::vector<std::string>& OpenUrl::Opened() {
    return ProcessState::Get<OpenedUrls>().addresses;
}

}  // namespace engine
