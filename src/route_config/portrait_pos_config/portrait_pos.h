#pragma once

// The handheld root: the role window with the handheld routes at the handheld's portrait design
// size and the handheld's own theme (ThemeUtils::handheldTheme). Once per run it marks PAX
// devices and starts the multicast command listener (settle and void on the built-in card reader).

#include <optional>

#include "services/handheld/multicast_command_listener.h"
#include "services/theme/theme_utils.h"
#include "ui/kit/scale.h"
#include "ui/shell/role_window.h"

class PortraitPOS : public RoleWindow {
    Q_OBJECT
public:
    static inline const QSizeF kDesignSize = kit::designSize(Role::HandPos);

    // `commands`: where the command listener listens; none leaves it off (tests of the screens).
    explicit PortraitPOS(
        ProviderContainer* container = nullptr, QWidget* parent = nullptr,
        std::optional<MulticastCommandListener::Settings> commands = MulticastCommandListener::Settings{});
    ~PortraitPOS() override;

    MulticastCommandListener* commandListener() const { return m_listener; }

private:
    void initSocket(std::optional<MulticastCommandListener::Settings> commands);

    MulticastCommandListener* m_listener = nullptr;
};
