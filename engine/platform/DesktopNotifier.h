#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Shows a notification on the desktop through its notification service, the freedesktop way:
// notify-send when it is installed, else gdbus calling org.freedesktop.Notifications.Notify. The
// texts reach the program as arguments of their own, never through a shell, and cannot pass for
// its options; the text's markup characters are escaped (servers read the text as markup).
class DesktopNotifier {
  public:
    // False, with a warning line, when neither program is found or it cannot be started. Does not
    // wait for the program: it is reaped at a later call.
    static bool Show(const std::string& appName, const std::string& title, const std::string& text);

    // The argument vectors of each way (the program's name first).
    static std::vector<std::string> NotifySendArguments(const std::string& appName, const std::string& title,
                                                        const std::string& text);
    static std::vector<std::string> GdbusArguments(const std::string& appName, const std::string& title,
                                                   const std::string& text);
    // A text as a GVariant string literal (gdbus reads its arguments in that form).
    static std::string GVariantString(const std::string& text);
    // &, < and > as markup entities.
    static std::string EscapeMarkup(const std::string& text);
    // An executable of that name in a folder of PATH; empty when there is none.
    static std::string FindProgram(const std::string& name);
};

}  // namespace engine
