#pragma once

// The top-level window of a role: it owns the role's provider container, its page stack with the
// router, and the overlay host above the pages. Role roots derive from it and add what their role
// needs (the counter POS adds auto-logout and the reload request).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QRect>
#include <QSizeF>
#include <QWidget>

#include "services/theme/theme_utils.h"
#include "ui/kit/page_context.h"
#include "ui/shell/router.h"

class QStackedWidget;
class OverlayHost;
class UiFeedback;

// Makes the UI port services reach the user through (the window's dialogs, toasts and busy
// overlay); the roles' dialogs live above the shell, so the role root hands it in.
using UiFeedbackFactory = std::function<std::shared_ptr<UiFeedback>(const PageContext&)>;

class RoleWindow : public QWidget {
    Q_OBJECT
public:
    // `container`: a container the host made for the window (it must outlive the window); none
    // makes one of the window's own.
    RoleWindow(Role role, QSizeF designSize, std::vector<RouteEntry> routes, const UiFeedbackFactory& uiFeedback,
               ProviderContainer* container = nullptr, QWidget* parent = nullptr);
    ~RoleWindow() override;

    Role role() const { return m_role; }
    QSizeF designSize() const { return m_designSize; }
    ProviderContainer& container() const { return *m_container; }
    Router& router() const { return *m_router; }
    OverlayHost& overlays() const { return *m_overlays; }
    PageContext context() const;

    // Opens the role's initial route.
    virtual void start();

    // Shows the window over its screen (the primary one unless it has one): full screen, as a
    // terminal has no window manager to lean on, or over the part `placeOn` keeps for it. Its
    // layout then scales to that size.
    void showOnScreen();

    // The window whose overlays serve code without a page of its own (one role window per process).
    static RoleWindow* primary();

    void setVisible(bool visible) override;

protected:
    // The part of a screen of that frame the window takes: all of it unless the role shares it.
    virtual QRect placeOn(const QRect& screen) const { return screen; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Another design size, before the first page is made.
    void setDesignSize(const QSizeF& size);

private:
    // What the sheet was made from: the theme and the two sizes the scaling reads.
    struct LooksInputs {
        AppTheme theme;
        QSizeF designSize;
        QSizeF screenSize;
        bool operator==(const LooksInputs&) const = default;
    };
    void applyLooks();
    // From the first moment a widget could be polished against the sheet on.
    void looksNeeded();

    Role m_role;
    QSizeF m_designSize;
    std::unique_ptr<ProviderContainer> m_ownContainer;
    ProviderContainer* m_container;
    QWidget* m_content = nullptr;
    QStackedWidget* m_pages = nullptr;
    OverlayHost* m_overlays = nullptr;
    Router* m_router = nullptr;
    AppTheme m_theme;
    bool m_looksNeeded = false;
    std::optional<LooksInputs> m_looksMadeFrom;
};
