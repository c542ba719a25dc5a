#pragma once

// "/options": the guest sets up one order line, the first selected one: the item card (picture,
// name, description, what the line holds so far, quantity, total, remove) over the option steps.
// Every change is one request about the line; the page shows the line the server returns.

#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/kiosk/kiosk_option_rules.h"
#include "ui/kit/page.h"

class Button;
class OptionView;
class QLabel;
class QVBoxLayout;

// The item card above the steps.
class ItemDescView : public QWidget {
    Q_OBJECT
public:
    ItemDescView(const PageContext& context, MenuMenuItem row, std::function<void()> onRemove,
                 QWidget* parent = nullptr);

    void showLine(const OrderDetail& line, bool hasLine);
    void retranslate();
    QStringList summaryTexts() const;
    QString quantityText() const;
    QString totalText() const;
    bool minusEnabled() const { return m_minusEnabled; }

private:
    PageContext m_context;
    MenuMenuItem m_row;
    QLabel* m_image = nullptr;
    QLabel* m_name;
    QLabel* m_description;
    QWidget* m_summary;
    QVBoxLayout* m_summaryLines;
    Button* m_minus;
    Button* m_plus;
    QLabel* m_quantity;
    QLabel* m_total;
    Button* m_remove;
    OrderDetail m_line;
    bool m_hasLine = false;
    bool m_minusEnabled = false;
};

class KioskModificationsPage : public Page {
    Q_OBJECT
public:
    explicit KioskModificationsPage(const PageContext& context, bool isEditing);

    OptionView* optionView() const { return m_options; }
    ItemDescView* itemCard() const { return m_card; }
    const kioskoptions::OptionSubjects& subjects() const { return m_subjects; }

protected:
    void retranslate() override;

private:
    QCoro::Task<> _removeClick();
    void closePage();

    bool m_isEditing;
    kioskoptions::OptionSubjects m_subjects;
    ItemDescView* m_card = nullptr;
    OptionView* m_options = nullptr;
    bool m_closed = false;
};
