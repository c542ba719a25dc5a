#pragma once

// The card transactions of the open batch or of one business day: the invoice search, the list
// with the tip typed on the hardware keyboard, and the action panel beside it.

#include <optional>

#include <QDateTime>
#include <QList>

#include "models/orvo/payment/cc_transaction_response.h"
#include "ui/kit/asks_before_leaving.h"
#include "ui/kit/page.h"

class QLabel;
class QStackedLayout;
class ReportTable;
class SimpleButton;
class LoadState;
class CcTransactionAction;
class PopOverDatePicker;

// The table of the transactions, by invoice number descending as text. A tap or an arrow key
// selects a row; digits and backspace change the selected transaction's tip in cents.
class CcTransactionList : public Page {
    Q_OBJECT
public:
    explicit CcTransactionList(const PageContext& context, QWidget* parent = nullptr);

    // The list as shown.
    static QList<CcTransactionResponse> sorted(QList<CcTransactionResponse> list);
    // The tip after a key: digits shift in as cents, backspace drops the last cent digit; none
    // for any other key (or a tip that would pass twelve whole digits).
    static std::optional<double> tipAfterKey(double tip, const QString& keyText, int key);

    void onTransactionSelected(int index, const CcTransactionResponse& record);
    bool isTransactionSelected(const CcTransactionResponse& record) const;
    // A key seen by the hardware keyboard while the list is shown; true when it was used.
    bool handler(int key, const QString& text);

    ReportTable* table() const { return m_table; }
    const QList<CcTransactionResponse>& rows() const { return m_rows; }
    std::optional<int> selectedIndex() const { return m_index; }

protected:
    void retranslate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();

    ReportTable* m_table;
    QWidget* m_focusHolder;
    QList<CcTransactionResponse> m_rows;
    std::optional<int> m_index;
};

class CcTransactionPage : public Page, public AsksBeforeLeaving {
    Q_OBJECT
public:
    explicit CcTransactionPage(const PageContext& context);
    ~CcTransactionPage() override;

    QCoro::Task<QList<CcTransactionResponse>> getTransactions(std::optional<QDateTime> date);
    // Loads the day (none: the open transactions) through the load state.
    void load(std::optional<QDateTime> date);
    bool loaded() const { return m_loaded; }
    LoadState* loadState() const { return m_load; }
    CcTransactionList* list() const { return m_list; }
    const QString& searchText() const { return m_searchText; }
    QCoro::Task<bool> askToLeave() override;

protected:
    void retranslate() override;

private:
    QWidget* _body();
    QWidget* _searchDate();
    QWidget* _searchInvoice();
    QCoro::Task<> askInvoice();
    void showSearch();

    QString m_searchText;
    std::optional<QDateTime> m_date;
    bool m_loaded = false;
    LoadState* m_load;
    std::optional<QDateTime> m_shownDay;
    QLabel* m_title;
    SimpleButton* m_search = nullptr;
    QLabel* m_searchLabel = nullptr;
    CcTransactionList* m_list = nullptr;
    CcTransactionAction* m_action = nullptr;
};
