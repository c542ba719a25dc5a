#pragma once

// The two dialogs of bar tabs (bar orders backed by a card pre-authorisation):
//   SelectTabDialog  lists the business day's open tabs → the chosen tab's order id; "back" → nothing
//   BarTabDialog     confirms a new tab's pre-authorisation and asks its name → the name, never empty

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/order/simple_order.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class Button;
class DialogHeader;
class InputBox;

class SelectTabDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    explicit SelectTabDialog(const PageContext& context);

    // Not closable by a tap outside; the chosen tab's order id, or nothing on "back".
    static QCoro::Task<std::optional<QString>> ask(PageContext context);
    using OverlayOf::ask;

    // The open bar orders with a pre-authorisation, in the server's order.
    static QList<SimpleOrder> barTabs(const QList<SimpleOrder>& orders);
    // The tabs a letter filter (none or empty: every tab) and a lower-case search text leave.
    static QList<SimpleOrder> filtered(const QList<SimpleOrder>& tabs, const std::optional<QString>& letter,
                                       const QString& search);
    // The distinct lower-case first characters of the tabs' names, ascending; an empty name adds "".
    static QStringList letters(const QList<SimpleOrder>& tabs);

    const QList<SimpleOrder>& tabs() const { return m_tabs; }
    const QList<SimpleOrder>& shownTabs() const { return m_shown; }
    std::optional<QString> chosenId() const { return m_chosen ? std::optional<QString>(m_chosen->id) : std::nullopt; }

    static QString tabButtonName(const QString& orderId) { return QStringLiteral("SelectTabDialogTab_") + orderId; }
    static QString letterButtonName(const QString& letter) { return QStringLiteral("SelectTabDialogLetter_") + letter; }

    QSize sizeHint() const override { return sizeForWidth(500); }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    QCoro::Task<QList<SimpleOrder>> _getBarTabs();
    void _applyFilters();
    void _setStringFilter(const QString& text);
    void toggleLetter(const QString& letter);
    void choose(const SimpleOrder& tab);
    void redraw();

    QList<SimpleOrder> m_tabs;
    QList<SimpleOrder> m_shown;
    std::optional<QString> m_letter;
    QString m_search;
    std::optional<SimpleOrder> m_chosen;

    DialogHeader* m_header;
    InputBox* m_searchBox;
    QWidget* m_rowsHolder;
    QVBoxLayout* m_rows;
    QWidget* m_lettersHolder;
    QVBoxLayout* m_letters;
    Button* m_back;
    Button* m_confirm;
};

class BarTabDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    // `amount`: what the card terminal authorised; `name`: the proposed tab name.
    BarTabDialog(const PageContext& context, double amount, const QString& name);

    // Not closable by a tap outside; the entered name (none only when the host closed it).
    static QCoro::Task<std::optional<QString>> ask(PageContext context, double amount, QString name);
    using OverlayOf::ask;

    QLineEdit* nameField() const { return m_name; }
    QSize sizeHint() const override { return {400, 300}; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    void submit();

    double m_amount;
    DialogHeader* m_header;
    QLabel* m_mark;
    QLabel* m_success;
    QLabel* m_nameLabel;
    QLabel* m_required;
    QLabel* m_colon;
    QLineEdit* m_name;
    Button* m_send;
};
