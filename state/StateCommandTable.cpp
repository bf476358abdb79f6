#include "state/StateCommandTable.h"

#include <QtGlobal>
#include <vector>

namespace {

using G = ECommandGroup;

constexpr TCommandGroup kGroups[] = {
    {G::Device, QT_TRANSLATE_NOOP("MainWindow", "Управление блоком:"), nullptr},
    // A button without the unit it drives would do nothing.
    {G::Camera, QT_TRANSLATE_NOOP("MainWindow", "Управление фотокамерой:"), &TDeviceProfile::has_camera},
    {G::Can, QT_TRANSLATE_NOOP("MainWindow", "Управление по CAN-шине:"), &TDeviceProfile::has_can},
};

} // namespace

TCommandGroupTable stateCommandGroups()
{
    return TCommandGroupTable{kGroups, int(sizeof kGroups / sizeof kGroups[0])};
}

TStateCommandTable stateCommands()
{
    // The buttons of the device command table, in its order.
    static const std::vector<TStateCommand> commands = [] {
        std::vector<TStateCommand> out;
        for (const TDeviceCommandRow &c : device_commands) {
            if (c.group != ECommandGroup::None)
                out.push_back(TStateCommand{c.group, c.buttonText, c.code, c.confirm});
        }
        return out;
    }();
    return TStateCommandTable{commands.data(), int(commands.size())};
}
