/*
 * Shows a day's or the open card transactions in a table beside the action panel, and lets staff
 * search by invoice, pick a row and type its tip. Two providers carry the shared state: one holds
 * the loaded list, the other the selected record with its edited tip. Loads and searches go
 * through the list's provider, and the table redraws when either provider changes. Typing a tip
 * changes both providers; the pending tip is recorded when another transaction is selected or the
 * page goes, in both cases before the selection is replaced.
 */
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_page.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "providers/cc_transaction.h"
#include "ui/general/landscape_pos/pages/cc_transaction_page/cc_transaction_action.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/report_table.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/pickers/date_picker.h"
#include "ui/shell/overlay_host.h"
#include "utils/math_utils.h"

namespace {

// Twelve whole digits at most, as the panel's keypad allows.
constexpr qint64 kPageMaxTipCents = 99'999'999'999'999LL;

// Serves as the date picker's placeholder and its clear button, since having no date means the
// open transactions.
const QString kOpenTransactions = QStringLiteral("Open Transactions");

ReportCell cell(QString text)
{
    return ReportCell{std::move(text)};
}

}  // namespace

// ---- the list ----

CcTransactionList::CcTransactionList(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("CcTransactionList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_table = new ReportTable({}, ReportTable::Widths::Content, this);
    m_table->setObjectName(QStringLiteral("CcTransactionTable"));
    // The table reports a row number, which is an index into m_rows as of the last redraw; the
    // range check drops taps that match no row.
    m_table->onTap = [this](int row, int) {
        if (row >= 0 && row < m_rows.size()) onTransactionSelected(row, m_rows[row]);
    };
    column->addWidget(m_table);
    // Takes the keyboard focus from a selection, so typed keys stop here.
    m_focusHolder = new QWidget(this);
    m_focusHolder->setObjectName(QStringLiteral("CcTransactionListFocus"));
    // Zero size keeps the holder out of sight while it can still take the keyboard focus.
    m_focusHolder->setFixedSize(0, 0);
    m_focusHolder->setFocusPolicy(Qt::StrongFocus);
    m_focusHolder->installEventFilter(this);
    watch(ccTransactionProvider, [this](const QList<CcTransactionResponse>&) { redraw(); });
    // The rows depend on both providers: the amounts come from the list, the marked row from the
    // selection.
    watch(selectedCcTransactionProvider, [this](const std::optional<CcTransactionResponse>&) { redraw(); });
    // Filtering at the application lets the keys reach the list whichever widget has the focus;
    // eventFilter() narrows them down to this window.
    qApp->installEventFilter(this);
}

// Puts the highest invoice number first, comparing as text: "1002" comes before "1001". The stable
// sort leaves records with equal numbers in the order the provider gave them.
QList<CcTransactionResponse> CcTransactionList::sorted(QList<CcTransactionResponse> list)
{
    std::stable_sort(list.begin(), list.end(), [](const CcTransactionResponse& a, const CcTransactionResponse& b) {
        return QString::compare(a.invoiceNumber, b.invoiceNumber) > 0;
    });
    return list;
}

// Works out the tip after one key, counting in whole cents. No value means the key is not for the
// tip, so the caller can let it pass on.
std::optional<double> CcTransactionList::tipAfterKey(double tip, const QString& keyText, int key)
{
    const qint64 cents = Cents::fromAmount(tip);
    // Backspace is tested before the digits because its text holds none and would otherwise be
    // turned away below.
    if (key == Qt::Key_Backspace) return double(cents_entry::backspace(cents)) / 100;
    QString digits;
    // isDigit() also accepts the digits of other scripts, hence the ASCII limit.
    for (const QChar c : keyText)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    if (digits.isEmpty()) return std::nullopt;
    // The limit of 99,999,999,999,999 cents is 999,999,999,999.99, twelve whole digits and two
    // decimals.
    const qint64 next = cents_entry::append(cents, digits, kPageMaxTipCents, cents_entry::Overflow::Ignore);
    // Fourteen digits stay below 2^53, so the cast to double is exact; 1255 cents come back as
    // 12.55.
    return double(next) / 100;
}

// Compares reference numbers rather than whole records, as the selected copy may carry an edited
// tip. False when nothing is selected.
bool CcTransactionList::isTransactionSelected(const CcTransactionResponse& record) const
{
    const auto selected = container().read(selectedCcTransactionProvider);
    return selected && selected->posReferenceNumber == record.posReferenceNumber;
}

// Selects a record from a tap or an arrow key. Choosing the same reference again records no tip;
// the index is kept so that Up and Down can step from this row.
void CcTransactionList::onTransactionSelected(int index, const CcTransactionResponse& record)
{
    const auto previous = container().read(selectedCcTransactionProvider);
    if (previous && previous->posReferenceNumber != record.posReferenceNumber) {
        // The previous transaction is still the selection while its tip is recorded.
        auto holder = container().notifier(ccTransactionProvider);
        run(holder->recordPendingTip(true), {}, {}, {.what = QStringLiteral("pending tip")});
    }
    m_index = index;
    m_focusHolder->setFocus();
    container().set(selectedCcTransactionProvider, std::optional(record));
}

// Returns whether the key was used. Without a selection no key is, so typing changes nothing until
// a row is chosen.
bool CcTransactionList::handler(int key, const QString& text)
{
    auto selected = container().read(selectedCcTransactionProvider);
    if (!selected) return false;
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (!m_index) return true;
        const int target = *m_index + (key == Qt::Key_Up ? -1 : 1);
        // At either end the key is used up without moving: with five rows, Down on index 4 gives 5
        // and stops here.
        if (target < 0 || target >= m_rows.size()) return true;
        onTransactionSelected(target, m_rows[target]);
        m_table->scrollToRow(target);
        return true;
    }
    const std::optional<double> tip = tipAfterKey(selected->tipAmount, text, key);
    if (!tip) return false;
    selected->tipAmount = *tip;
    // The edited record goes to both providers so that the selection and the table row show the
    // same tip. Nothing is recorded here; that waits until the selection moves or the page goes.
    container().set(selectedCcTransactionProvider, selected);
    container().notifier(ccTransactionProvider)->setTransaction(*selected);
    return true;
}

bool CcTransactionList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && isVisible()) {
        // The cast skips receivers that are not widgets, such as the QWindow Qt hands a key press
        // to before the focused widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window()) {
            // Keys typed into a dialog or a text field are theirs.
            if (overlays().top() == nullptr && !widget->inherits("QLineEdit")) {
                auto* key = static_cast<QKeyEvent*>(event);
                if (handler(key->key(), key->text())) return true;
            }
            // Reached when the handler declined the key or an overlay is open. Swallowing it keeps
            // the key press from travelling on to the parent widgets.
            if (watched == m_focusHolder) return true;
        }
    }
    return Page::eventFilter(watched, event);
}

void CcTransactionList::retranslate()
{
    QStringList headers;
    // The keys stand in the order of the cells redraw() builds, so a column added or moved here
    // must change there too.
    for (const char* key :
         {"invoice", "cardType", "authCode", "last4", "sale", "tips", "fees", "total", "status", "settlement"})
        headers << text(QStringLiteral("ccTransactionPage.") + QString::fromLatin1(key));
    m_table->setHeaders(headers);
}

// Rebuilds the whole table from the providers. m_rows is refreshed together with it, so that row n
// of the table is m_rows[n] for taps and arrow keys.
void CcTransactionList::redraw()
{
    m_rows = sorted(container().read(ccTransactionProvider));
    const auto selected = container().read(selectedCcTransactionProvider);
    QList<ReportRow> rows;
    rows.reserve(m_rows.size());
    for (const CcTransactionResponse& t : m_rows) {
        ReportRow row;
        ReportCell invoice = cell(t.invoiceNumber);
        // A missing or empty message leaves the invoice cell without a warning.
        if (t.message && !t.message->isEmpty()) {
            invoice.warning = true;
            invoice.tooltip = *t.message;
        }
        ReportCell tip = cell(MathUtils::currencyFormat(t.tipAmount));
        tip.outlined = true;
        row.cells = {invoice,
                     cell(t.cardType),
                     cell(t.authCode),
                     cell(t.cardNum),
                     cell(MathUtils::currencyFormat(t.saleAmount)),
                     tip,
                     cell(MathUtils::currencyFormat(t.creditCardSurchargeCharge.value_or(0))),
                     cell(MathUtils::currencyFormat(t.totalAmount)),
                     cell(t.status),
                     cell(t.isBatchClosed ? QStringLiteral("Closed") : QStringLiteral("Open"))};
        // Matching by reference number keeps the mark on the same record when a new list moves it
        // to another row.
        row.selected = selected && selected->posReferenceNumber == t.posReferenceNumber;
        rows.append(std::move(row));
    }
    m_table->setHighlight(currentTheme().primary);
    m_table->setRows(std::move(rows));
}

// ---- the page ----

CcTransactionPage::CcTransactionPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CcTransactionPage"));
    // _body() creates the title, search button, list and panel, so it has to run before
    // retranslate(), which uses the title unchecked.
    m_load = new LoadState(_body());
    m_load->setObjectName(QStringLiteral("CcTransactionLoad"));
    m_load->setSpinnerColor(currentTheme().primary);
    // Retry repeats the last day asked for, or the open transactions if there was none.
    m_load->setRetry([this] { load(m_shownDay); });

    PosMainContent::Options frame;
    frame.body = m_load;
    frame.backgroundColor = kit::white;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    retranslate();

    // Each visit starts on the open transactions.
    load(std::nullopt);
}

// Loads one day, or the open transactions without a date. The day is stored before the load
// starts, so a failed load can be retried for the same day.
void CcTransactionPage::load(std::optional<QDateTime> date)
{
    m_shownDay = date;
    // The attempt number goes back with a failure, so that LoadState can tell which load it
    // belongs to.
    const int attempt = m_load->begin();
    run([this, date] { return getTransactions(date); }, {},
        [this, attempt](const RunFailure& failure) { m_load->fail(failure, attempt); },
        {.what = QStringLiteral("card transactions")});
}

CcTransactionPage::~CcTransactionPage()
{
    // A tip still pending is recorded as the page goes, without redrawing the list.
    ProviderContainer& window = container();
    if (window.read(selectedCcTransactionProvider)) {
        auto holder = window.notifier(ccTransactionProvider);
        // Runs for the window's container instead of the page, which is being destroyed while the
        // answer is still awaited.
        runFor(&window, holder->recordPendingTip(false), {}, {}, {.what = QStringLiteral("pending tip")});
    }
    // Cleared only after the recording has been started, which needs the selection. The provider
    // outlives the page, and the next visit would otherwise find the old record selected.
    window.set(selectedCcTransactionProvider, std::optional<CcTransactionResponse>());
}

// Leaves the decision to the panel, which knows the voids and refunds still unrecorded; false
// keeps staff on the page.
QCoro::Task<bool> CcTransactionPage::askToLeave()
{
    if (!m_action) co_return true;
    auto asking = m_action->askToLeave();
    co_return co_await guarded(asking);
}

// Fills the provider, whose change redraws the table; load() makes no use of the returned list. If
// the await throws, finish() is skipped and the failure goes to the callback in load().
QCoro::Task<QList<CcTransactionResponse>> CcTransactionPage::getTransactions(std::optional<QDateTime> date)
{
    auto holder = container().notifier(ccTransactionProvider);
    std::optional<DateTime> day;
    if (date) day = DateTime::fromQDateTime(*date);
    auto loading = holder->getTransactions(day);
    QList<CcTransactionResponse> list = co_await guarded(loading);
    m_loaded = true;
    m_load->finish();
    co_return list;
}

QWidget* CcTransactionPage::_body()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(w(24), h(16), w(24), h(16));
    column->setSpacing(h(16));
    auto* head = new QHBoxLayout;
    m_title = new QLabel(box);
    m_title->setObjectName(QStringLiteral("CcTransactionPageTitle"));
    setTextSize(m_title, 28, QFont::Bold);
    head->addWidget(m_title);
    head->addStretch(1);
    head->addWidget(_searchDate());
    head->addSpacing(w(16));
    head->addWidget(_searchInvoice());
    column->addLayout(head);
    auto* row = new QHBoxLayout;
    row->setSpacing(w(16));
    m_list = new CcTransactionList(context(), box);
    row->addWidget(m_list, 1);
    m_action = new CcTransactionAction(context(), box);
    m_action->setFixedWidth(w(300));
    row->addWidget(m_action);
    column->addLayout(row, 1);
    return box;
}

QWidget* CcTransactionPage::_searchDate()
{
    PopOverDatePicker::Options options;
    options.placeholder = kOpenTransactions;
    options.showArrowNavigation = true;
    options.showClearButton = true;
    options.clearButtonText = kOpenTransactions;
    options.width = w(360);
    options.height = h(56);
    options.fontSize = 20;
    // An empty date from the picker takes load() back to the open transactions.
    auto* picker = new PopOverDatePicker(
        m_date, [this](std::optional<QDateTime> date) { load(date); }, options);
    picker->setObjectName(QStringLiteral("CcTransactionDatePicker"));
    return picker;
}

QWidget* CcTransactionPage::_searchInvoice()
{
    SimpleButton::Options look;
    look.borderColor = kit::grey400;
    look.borderRadius = 8;
    look.foregroundColor = kit::black87;
    look.fontSize = 20;
    look.width = w(300);
    look.height = h(56);
    // Created without text; showSearch() fills it in when the constructor calls retranslate().
    m_search = new SimpleButton(
        QString(), [this] { run([this] { return askInvoice(); }); }, look);
    m_search->setObjectName(QStringLiteral("SearchInvoice"));
    return m_search;
}

// Asks for an invoice number and searches for it. Cancelling ends the current search and reloads
// the transactions.
QCoro::Task<> CcTransactionPage::askInvoice()
{
    NumberInputPopup::Options options;
    // Makes a cancel come back as no entry, which is what tells it apart from a typed number
    // below.
    options.cancelGivesNone = true;
    options.keyboard = true;
    auto* popup =
        new NumberInputPopup(context(), QStringLiteral("Search Invoice #"), NumberInputPopup::Kind::Text, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guarded(asking);
    auto holder = container().notifier(ccTransactionProvider);
    if (!entry) {
        m_searchText.clear();
        // The button returns to its label before the reload is awaited, so it does not show the
        // old number meanwhile.
        showSearch();
        auto reload = holder->reloadTransactions();
        co_await guarded(reload);
        co_return;
    }
    m_searchText = entry->text;
    showSearch();
    holder->searchByInvoiceNumber(m_searchText);
}

// The button doubles as the display of the current search: after entering 1024 it reads 1024, and
// with no search text it shows the translated label.
void CcTransactionPage::showSearch()
{
    if (!m_search) return;
    m_search->setText(m_searchText.isEmpty() ? text(QStringLiteral("ccTransactionPage.searchInvoice")) : m_searchText);
    m_search->update();
}

// Going through showSearch() keeps a searched number on the button when the language changes.
void CcTransactionPage::retranslate()
{
    m_title->setText(text(QStringLiteral("ccTransactionPage.ccTransactions")));
    showSearch();
}
