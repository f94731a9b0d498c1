#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"

namespace engine {

// The device's local notifications. The desktop has none, so this stands in for them faithfully:
// ids grow and stay unique across runs, what is scheduled survives a restart, and a notification whose
// fire time passes while the game is away moves to "delivered" (it was shown). With a folder set, the
// whole schedule is kept as readable JSON in notifications.json there, rewritten whole at each change.
class LocalNotifications {
  public:
    enum class Importance { Low = 0, Default = 1, High = 2 };
    struct Channel {
        std::string id, name, description;
        Importance importance = Importance::Default;
    };
    struct Notification {
        int id = 0;
        std::string channel, title, text, smallIcon, largeIcon;
        DateTime fireTime;  // local wall time of the device
    };

    // Registering a channel again replaces it.
    static void RegisterChannel(const Channel& channel);
    // The notification's id is chosen here (its own id field is ignored). Refused with an error line and
    // -1 when its channel is not registered.
    static int Send(Notification notification);
    static void Cancel(int id);
    static void CancelAll();

    static std::vector<Channel> Channels();
    static std::vector<Notification> Pending();
    static std::vector<Notification> Delivered();
    // Moves every pending notification due by the device clock to the delivered list, telling the
    // delivery listener of each (a desktop shows it).
    static void DeliverDue();
    // One listener, kept across SetFolder; empty: none.
    using DeliveredListener = std::function<void(const Notification&)>;
    static void SetDeliveredListener(DeliveredListener listener);

    // Where the schedule lives: the data folder. Reads what an earlier run left there; a damaged file is
    // reported and set aside. Empty: memory only.
    static void SetFolder(const std::string& folder);
    static std::string FilePath();
};

}  // namespace engine
