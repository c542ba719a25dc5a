#include "route_config/portrait_pos_config/portrait_pos.h"

#include "route_config/overlay_ui_feedback.h"
#include "route_config/portrait_pos_config/portrait_pos_router.h"
#include "route_config/role_root.h"

AppTheme PortraitPOS::handheldTheme()
{
    AppTheme t = ThemeUtils::themeData();
    t.fontFamily = ThemeUtils::getLanguageFontFamily();
    t.primary = QColor(0xFF71C9CA);
    t.primarySwatch.clear();
    for (int step = 1; step <= 10; ++step) {
        QColor shade = t.primary;
        shade.setAlphaF(step / 10.0);
        t.primarySwatch.append(shade);
    }
    t.primaryLight = QColor(0xFFE9F5F5);
    t.primaryDark = QColor(0xFF011B56);
    t.secondary = QColor(0xFF137391);
    t.tertiary = QColor(0xFF9BD0D1);
    t.surfaceContainer = QColor(0xFFEBF4F4);
    t.background = QColor(0xFFF5FCFC);
    t.pageBackground = t.background;
    t.dialogBackground = Qt::white;
    t.textCursor = QColor(0xFF8A8A8A);
    t.textSelection = QColor(0xFF4A4A4A);
    t.selectionHandle = QColor(0xFF6CBEBF);
    return t;
}

PortraitPOS::PortraitPOS(ProviderContainer* container, QWidget* parent)
    : RoleWindow(Role::HandPos, kDesignSize, {}, overlayUiFeedback, container, parent)
{
    setUpRoleRoot(*this, QStringLiteral("PortraitPOS"), PortraitPosRouter::routes(this->container()), handheldTheme());
}
