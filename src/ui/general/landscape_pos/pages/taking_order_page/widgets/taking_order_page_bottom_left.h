#pragma once

#include <functional>

#include <QFont>

#include "ui/kit/page.h"

class CommandPanelButton;

// The commands under the order column: selection mode, send, hold and pay. The labels follow
// the selection mode; every tap goes to the page.
class TakingOrderPageBottomLeft : public Page {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> send;
        std::function<void()> hold;
        std::function<void()> pay;
        std::function<void()> selectToggle;
    };
    static inline const QString kSendDebounceTag = QStringLiteral("doSend");
    static constexpr int kSendDebounceMs = 200;

    TakingOrderPageBottomLeft(const PageContext& context, Actions actions, QWidget* parent = nullptr);

    // The panel's height and its rows' on a screen of this height.
    static double panelHeight(double screenHeight);
    static double rowHeight(double screenHeight);
    static double gap(double screenHeight);
    // The buttons' labels, bold, in the family of the given font.
    static QFont labelFont(QFont f);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Actions m_actions;
    CommandPanelButton* m_mode;
    CommandPanelButton* m_send;
    CommandPanelButton* m_hold;
    CommandPanelButton* m_pay;
};
