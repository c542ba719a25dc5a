#pragma once

// "/card-order-hub": one button for each kind of card order the signed-in staff member may sell
// (gift cards, membership top-ups, gift certificates, house accounts), or "no permission". Each
// button first releases the terminal's current card order, so a card page starts without one.

#include <functional>

#include <QList>
#include <QString>

#include "constants/staff_permission.h"
#include "models/general/staff/staff.h"
#include "ui/kit/page.h"

class QGridLayout;
class QLabel;

class CardOrderHubPage : public Page {
    Q_OBJECT
public:
    explicit CardOrderHubPage(const PageContext& context);

    struct Entry {
        StaffPermission permission;
        const char* textKey;
        int glyph;
        const char* path;
    };
    // The hub's buttons in their order.
    static const QList<Entry>& entries();
    // The entries `staff` may open, in order.
    static QList<Entry> allowed(const std::optional<Staff>& staff);

    QCoro::Task<> unlockCardOrder(std::function<void()> navigate);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildHubButton(int glyph, const QString& text, std::function<void()> onTap);

    QWidget* m_grid;
    QGridLayout* m_cells;
    QLabel* m_noPermission;
};
