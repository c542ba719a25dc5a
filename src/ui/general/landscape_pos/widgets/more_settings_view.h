#pragma once

// The more-actions grid: round buttons over the top of the page leading to the side functions
// of the counter POS, each behind its staff permission. Which buttons show is a terminal
// setting; the terminal-settings button is always there.

#include <functional>
#include <optional>

#include <QList>

#include "constants/order_actions.h"
#include "constants/staff_permission.h"
#include "ui/kit/page.h"

class QVBoxLayout;

class MoreSettingsView : public Page {
    Q_OBJECT
public:
    struct Action {
        MoreActions action;
        QString label;  // translation key
        int glyph;      // `KorIcons` code point
        std::optional<StaffPermission> permission;
        QString route;
    };
    static const Action& describe(MoreActions action);
    // The buttons for the terminal's setting, in order, with `Terminal` added when it is missing.
    static QList<MoreActions> shownActions(const QString& activeMoreActions);

    explicit MoreSettingsView(const PageContext& context, QWidget* parent = nullptr);

    void _onClicked(MoreActions action);
    // The gate with `checkCurrentStaff` as given; the callback runs only when it let someone
    // through; the grid closes in every case.
    QCoro::Task<> checkPermission(QList<StaffPermission> permissions, std::function<void()> callback,
                                  bool checkCurrentStaff = true);

protected:
    void retranslate() override;

private:
    void rebuild(const QString& activeMoreActions);
    void leaveFor(const Action& action);

    QWidget* m_panel;
    QVBoxLayout* m_panelLayout;
    QWidget* m_buttons = nullptr;
};
