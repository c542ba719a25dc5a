#include "route_config/portrait_pos_config/portrait_pos.h"

#include "route_config/overlay_ui_feedback.h"
#include "route_config/portrait_pos_config/portrait_pos_router.h"
#include "route_config/role_root.h"
#include "services/handheld/device_brand.h"
#include "ui/kit/scale.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "utils/log_service.h"

PortraitPOS::PortraitPOS(ProviderContainer* container, QWidget* parent,
                         std::optional<MulticastCommandListener::Settings> commands)
    : RoleWindow(Role::HandPos, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    // A touch-only handheld: a finger on a field brings the keyboard, at a phone keyboard's size.
    FieldKeyboard::install(this, FieldKeyboard::Fields::Every, {kit::dpText(250), kit::dpText(20)});
    setUpRoleRoot(*this, QStringLiteral("PortraitPOS"), PortraitPosRouter::routes(this->container()),
                  ThemeUtils::handheldTheme());
    initSocket(std::move(commands));
}

PortraitPOS::~PortraitPOS()
{
    // Before the window's providers go.
    delete m_listener;
    m_listener = nullptr;
}

void PortraitPOS::initSocket(std::optional<MulticastCommandListener::Settings> commands)
{
    handpos::setDeviceBrand();
    if (!commands) return;
    LogService::info(QStringLiteral("Open websocket"));
    m_listener = new MulticastCommandListener(container(), std::move(*commands), this);
    m_listener->start();  // off, with a log line, without a key or a port
}
