/*
 * Declares the payout page and the two sub-pages it switches between, a form and a day's history.
 * PayoutPage owns one PayoutPageState by value; both sub-pages take it by reference, with a
 * callback to report that they changed it. An edit asked for in the history can thus reach the
 * form through the shared state, without either sub-page knowing the other. Slow work runs in
 * private coroutines behind plain public methods.
 */
#pragma once

// Payouts from the drawer: the form that makes or edits one, and the history of a day with
// reprint, edit and void.

#include <functional>
#include <optional>

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "models/orvo/payout/payout.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;
class Button;
class ReportTable;
class ReportTab;
class SimpleButton;

enum class PayoutTab { payout, history };

// The page's state that the form and the history share.
struct PayoutPageState {
    std::optional<QString> editingId;
    PayoutTab tab = PayoutTab::payout;
};

namespace payouttext {
// "Cash", "Credit Card", ...; any other value unchanged.
QString getDisplayText(const QString& value);
QStringList paymentTypes();
// The configuration's category names, each once, in configuration order.
QStringList categories(const QList<QString>& names);
}  // namespace payouttext

class PayoutPagePayout : public Page {
    Q_OBJECT
public:
    PayoutPagePayout(const PageContext& context, PayoutPageState& state, std::function<void()> onStateChanged,
                     QWidget* parent = nullptr);

    Payout newPayout() const;
    const std::optional<Payout>& payout() const { return m_payout; }
    // Two independent causes: the page's own flag, or a press still held by m_press. Clearing one
    // doesn't enable the buttons while the other lasts.
    bool buttonsDisabled() const { return m_buttonsDisabled || m_press.held(); }

    void onPayToChange(const QString& text);
    void onPaymentTypeChange(const QString& value);
    void onPayoutCategoryChange(const QString& value);
    void onTapPayout();
    void onDone();
    void onCancel();

private:
    QCoro::Task<> load();
    QCoro::Task<> onTapAmount();
    QCoro::Task<> confirm(QString question, QString sendTag, bool isUpdate);
    QCoro::Task<> sendRequest(bool isUpdate);
    void setPayout(std::optional<Payout> payout);
    void drawInputs();
    void refreshButtons();
    QString nick() const;

    // A reference to the owner's state, so that state must outlive every use made of it here.
    PayoutPageState& m_state;
    std::function<void()> m_onStateChanged;
    std::optional<Payout> m_payout;
    bool m_buttonsDisabled = false;
    // From "Yes" until the order server's answer: one payout per press.
    PressGuard m_press;
    // A member, so the hold can outlast the coroutine that took it. It is declared after m_press
    // and so destroyed before it; keep that order.
    std::optional<PressGuard::Hold> m_sending;
    QLabel* m_heading;
    QWidget* m_inputs;
    // This and the pointers below start as null, so code that may run before the inputs exist has
    // to check them.
    QLineEdit* m_payTo = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_paymentType = nullptr;
    SimpleButton* m_amount = nullptr;
    Button* m_payoutButton = nullptr;
    Button* m_doneButton = nullptr;
    Button* m_cancelButton = nullptr;
};

class PayoutPageHistory : public Page {
    Q_OBJECT
public:
    PayoutPageHistory(const PageContext& context, PayoutPageState& state, std::function<void()> onStateChanged,
                      QWidget* parent = nullptr);

    static bool isMinDate(const QDateTime& date, const QDateTime& now);
    static bool isMaxDate(const QDateTime& date, const QDateTime& now);

    const QDateTime& selectedDate() const { return m_date; }
    void stepBack();
    void stepForward();
    void pick(const QDate& day);
    // A reference into the page's own list: copy a row before waiting on anything that may replace
    // the list.
    const QList<Payout>& payouts() const { return m_payouts; }
    ReportTable* table() const { return m_table; }
    bool loaded() const { return m_loaded; }

    void onEdit(const Payout& payout);
    void onVoid(const Payout& payout);
    void onPrint(const Payout& payout);
    // The debounce tag of one payout's void.
    static QString voidTag(const Payout& payout);

private:
    QCoro::Task<> load();
    // The payout is taken by value, so the coroutine keeps its own copy across waits even when
    // m_payouts changes.
    QCoro::Task<> edit(Payout payout);
    QCoro::Task<> voidAsked(Payout payout);
    QCoro::Task<> voidPayout(Payout payout);
    QCoro::Task<> openMenu(int row);
    QCoro::Task<> openCalendar();
    QCoro::Task<bool> gate();
    void redraw();
    void renewRefreshKey();

    PayoutPageState& m_state;
    std::function<void()> m_onStateChanged;
    QDateTime m_date;
    std::optional<Payout> m_selected;
    QList<Payout> m_payouts;
    bool m_loaded = false;
    class LoadState* m_load;
    int m_attempt = 0;
    QDate m_shownDay;  // the day of the rows shown
    SimpleButton* m_dateText;
    class GlyphButton* m_back;
    class GlyphButton* m_forward;
    ReportTable* m_table;
    QWidget* m_menuAnchor;
};

class PayoutPage : public Page {
    Q_OBJECT
public:
    explicit PayoutPage(const PageContext& context);

    const PayoutPageState& state() const { return m_state; }
    void selectTab(PayoutTab tab);
    // Form and history both start as null, so callers must check either pointer before use.
    PayoutPagePayout* form() const { return m_form; }
    PayoutPageHistory* history() const { return m_history; }

private:
    void showTab();

    PayoutPageState m_state;
    // Starts equal to the default of m_state.tab while m_form is still null, so comparing tabs
    // alone can't tell whether anything has been built.
    PayoutTab m_shown = PayoutTab::payout;
    std::optional<QString> m_shownEditing;
    ReportTab* m_payoutTab;
    ReportTab* m_historyTab;
    QVBoxLayout* m_body;
    PayoutPagePayout* m_form = nullptr;
    PayoutPageHistory* m_history = nullptr;
};
