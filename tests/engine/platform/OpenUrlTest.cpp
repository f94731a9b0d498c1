#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/platform/OpenUrl.h"

namespace {

using engine::OpenUrl;

// Every address asked for is recorded; with a browser set (the window build), only web addresses
// reach it, so a link cannot start a file or another program.
TEST(OpenUrlTest, EveryAddressIsRecordedAndOnlyWebAddressesReachTheBrowser) {
    engine::ProcessState::Reset();
    std::vector<std::string> browsed;
    OpenUrl::Open("https://example.org/before");
    EXPECT_EQ(OpenUrl::Opened().size(), 1u) << "no browser: recorded only";
    OpenUrl::SetBrowser([&browsed](const std::string& address, std::string&) {
        browsed.push_back(address);
        return true;
    });
    const struct {
        const char* address;
        bool browsed;
    } cases[] = {{"https://example.org/how-to-play", true},
                 {"HTTP://example.org", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"https://", false},
                 {"https://example.org/a b", false},
                 {"https://example.org/\n--flag", false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const size_t before = browsed.size();
        OpenUrl::Open(c.address);
        EXPECT_EQ(browsed.size() - before, c.browsed ? 1u : 0u);
        EXPECT_EQ(OpenUrl::Opened().back(), c.address);
    }
    engine::ProcessState::Reset();
}

}  // namespace
