/*
 * Two dialogs for bar tabs: one picks an open tab by customer letter or search text, the other
 * takes the customer name for a tab just authorised. A caller awaits a static ask(), which shows
 * the dialog and resumes with a tab id or a name, or with nothing. In the picker, the loaded tabs
 * stay whole in m_tabs; every change of letter, search or choice goes through _applyFilters(),
 * which derives m_shown and then has redraw() rebuild both columns and the confirm button. Texts
 * are set in retranslate(), not in the constructors.
 */
#include "ui/general/landscape_pos/widgets/bar_tab_dialogs.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "services/orvo/order_service.h"
#include "services/orvo/report_service.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shell/overlay_host.h"
#include "utils/date_time.h"
#include "utils/math_utils.h"

namespace {

constexpr int kHeaderHeight = 60;

// Empties a layout; the widgets go later, as one of them may be the button being handled.
void clearLayout(QLayout* layout)
{
    // takeAt() hands the item over and gives null once the layout is empty. Stretches come out
    // here too; they have no widget, so just the item is deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once: until the deferred delete runs, the old widget is still a child of
            // the holder and would be painted among the new ones.
            w->hide();
            w->deleteLater();
        }
        // Deleting the item leaves its widget alone, which is why the widget needs its own
        // deleteLater() above.
        delete item;
    }
}

// Wraps `content` in a frameless area that scrolls vertically only. setWidget() makes the area the
// content's owner, so callers may create the content without a parent.
QScrollArea* scrollOver(QWidget* content, const QString& name, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    // The content fills itself (a scroll area asks it to): see-through, the area's ground shows.
    setKind(content, "transparent");
    return area;
}

}  // namespace

// ---- SelectTabDialog ----

SelectTabDialog::SelectTabDialog(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("SelectTabDialog"));
    setKind(this, "dialogCard");
    setFixedWidth(500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Takes objectName(), so the dialog's own name has to be set before this line.
    m_header = new DialogHeader(objectName(), {kHeaderHeight, 20, QFont::DemiBold, std::nullopt}, {}, this);
    column->addWidget(m_header);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("SelectTabDialogBody"));
    setKind(body, "transparent");
    body->setFixedHeight(500);
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(12, 12, 12, 12);
    bodyRow->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    m_searchBox = new InputBox([this](const QString& text) { _setStringFilter(text); }, QStringLiteral("Search"), body);
    m_searchBox->setFixedWidth(400);
    left->addWidget(m_searchBox);
    m_rowsHolder = new QWidget;
    m_rowsHolder->setObjectName(QStringLiteral("SelectTabDialogRows"));
    m_rows = new QVBoxLayout(m_rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    auto* rowsArea = scrollOver(m_rowsHolder, QStringLiteral("SelectTabDialogRowsArea"), body);
    setKind(rowsArea, "outlinedList");
    left->addWidget(rowsArea, 1);
    bodyRow->addLayout(left, 1);

    m_lettersHolder = new QWidget;
    m_lettersHolder->setObjectName(QStringLiteral("SelectTabDialogLetters"));
    m_letters = new QVBoxLayout(m_lettersHolder);
    m_letters->setContentsMargins(0, 0, 0, 0);
    m_letters->setSpacing(6);
    m_letters->addStretch(1);
    auto* lettersArea = scrollOver(m_lettersHolder, QStringLiteral("SelectTabDialogLettersArea"), body);
    setKind(lettersArea, "transparent");
    lettersArea->setFixedWidth(50);
    // The area is 50 wide and so are the letter buttons, so a bar would take its room from them.
    lettersArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    bodyRow->addWidget(lettersArea);
    column->addWidget(body);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(12, 0, 12, 12);
    footer->setSpacing(12);
    ButtonOptions back;
    back.height = 60;
    back.fontSize = 20;
    back.color = kit::white;
    back.textColor = currentTheme().primary;
    back.action = [this] { finish(); };
    m_back = new Button(back, this);
    m_back->setObjectName(QStringLiteral("SelectTabDialogBackButton"));
    ButtonOptions confirm;
    confirm.height = 60;
    confirm.fontSize = 20;
    // Made without an action: redraw() gives it one while a tab is chosen.
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("SelectTabDialogConfirmButton"));
    footer->addWidget(m_back, 1);
    footer->addWidget(m_confirm, 1);
    column->addLayout(footer);

    // Runs after both columns and the confirm button exist, since it fills the first two and sets
    // the action of the third. With no tabs loaded yet it leaves empty lists and nothing to
    // confirm.
    redraw();
    run([this] { return _getBarTabs(); },
        [this](QList<SimpleOrder> tabs) {
            m_tabs = std::move(tabs);
            // Filtering again, not just drawing, keeps a search typed while the tabs were loading
            // in force.
            _applyFilters();
        },
        {}, {.what = QStringLiteral("bar tabs")});
}

QCoro::Task<std::optional<QString>> SelectTabDialog::ask(PageContext context)
{
    // With no overlay host there is nowhere to show the dialog, so the caller gets the same answer
    // as for no choice.
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new SelectTabDialog(context);
    dialog->setDismissible(false);
    auto shown = dialog->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    // An empty id counts as no choice, so a caller that gets a value can rely on it being
    // non-empty.
    if (!result || result->isEmpty()) co_return std::nullopt;
    co_return result;
}

// Keeps the orders that are of type "bar", still open and carry a non-empty authorisation
// reference. An open bar order without the reference is left out, and so is one that has it but is
// no longer open.
QList<SimpleOrder> SelectTabDialog::barTabs(const QList<SimpleOrder>& orders)
{
    QList<SimpleOrder> tabs;
    for (const SimpleOrder& o : orders)
        if (o.orderType == QLatin1String("bar") && orderStatusOf(o) == OrderStatus::Open && o.barTabAuthRef &&
            !o.barTabAuthRef->isEmpty())
            tabs.append(o);
    return tabs;
}

// Both conditions must hold, and `letter` and `search` must already be lower case, as the name is
// lowered before comparing. With "Anna" #12 and "Bob" #21, letter "a" and search "2" give Anna
// alone: both numbers contain the 2, but Bob fails the letter.
QList<SimpleOrder> SelectTabDialog::filtered(const QList<SimpleOrder>& tabs, const std::optional<QString>& letter,
                                             const QString& search)
{
    QList<SimpleOrder> shown;
    for (const SimpleOrder& tab : tabs) {
        const QString name = tab.customerName.toLower();
        // An empty letter, which letters() yields for a tab without a customer name, narrows
        // nothing, just like no letter.
        if (letter && !letter->isEmpty() && !name.startsWith(*letter)) continue;
        if (!search.isEmpty() && !name.contains(search) && !tab.orderNumber.contains(search)) continue;
        shown.append(tab);
    }
    return shown;
}

// The distinct first letters of the names, in lower case: "Bob", "Anna", "Ben" are collected as b,
// a and come back as a, b.
QStringList SelectTabDialog::letters(const QList<SimpleOrder>& tabs)
{
    QStringList out;
    for (const SimpleOrder& tab : tabs) {
        const QString first = tab.customerName.toLower().left(1);
        if (!out.contains(first)) out.append(first);
    }
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        // Ordered by character code, not by locale, so "z" (122) comes before "é" (233). An empty
        // entry has no character to read; -1 puts it first.
        const int ca = a.isEmpty() ? -1 : a.at(0).unicode();
        const int cb = b.isEmpty() ? -1 : b.at(0).unicode();
        return ca < cb;
    });
    return out;
}

QCoro::Task<QList<SimpleOrder>> SelectTabDialog::_getBarTabs()
{
    auto asking = ReportService::getLastCloseoutTime();
    // The two requests can't run side by side: the closeout time received here is where the range
    // of the second one starts.
    const DateTime since = co_await guarded(asking);
    auto loading = container().notifier(orderServiceProvider)->getSimpleOrders(since, Clock::current().now());
    const QList<SimpleOrder> orders = co_await guarded(loading);
    co_return barTabs(orders);
}

void SelectTabDialog::_applyFilters()
{
    m_shown = filtered(m_tabs, m_letter, m_search);
    // A chosen tab that the filters now hide is dropped before drawing, so Confirm can't answer
    // with a tab that isn't on screen. Ids are compared because m_chosen is a copy, not a
    // reference into the list.
    if (m_chosen &&
        std::none_of(m_shown.begin(), m_shown.end(), [&](const SimpleOrder& t) { return t.id == m_chosen->id; }))
        m_chosen.reset();
    redraw();
}

void SelectTabDialog::_setStringFilter(const QString& text)
{
    // Lowered here because filtered() compares it with lowered names.
    m_search = text.toLower();
    _applyFilters();
}

void SelectTabDialog::toggleLetter(const QString& letter)
{
    // Pressing the letter in force lifts it; another letter replaces it. An unset m_letter equals
    // no string, not even an empty one.
    if (m_letter == letter)
        m_letter.reset();
    else
        m_letter = letter;
    _applyFilters();
}

void SelectTabDialog::choose(const SimpleOrder& tab)
{
    // Pressing the chosen row again keeps it chosen, unlike a letter, which toggles.
    m_chosen = tab;
    _applyFilters();
}

// Rebuilds rows and letters from scratch, often from inside a press on one of those very buttons;
// this works because clearLayout() defers their deletion.
void SelectTabDialog::redraw()
{
    const AppTheme& look = theme();
    // The page's theme may hold no valid colours yet, as the constructor draws too; the current
    // theme stands in.
    const QColor primary = look.primary.isValid() ? look.primary : currentTheme().primary;
    const QColor light = look.primaryLight.isValid() ? look.primaryLight : currentTheme().primaryLight;

    clearLayout(m_rows);
    for (const SimpleOrder& tab : m_shown) {
        SimpleButtonOptions o;
        o.height = 56;
        o.fontSize = 24;
        o.foregroundColor = kit::black;
        o.textAlign = Qt::AlignLeft;
        o.padding = QMargins(12, 0, 12, 0);
        if (m_chosen && m_chosen->id == tab.id) o.backgroundColor = light;
        // The row keeps its own copy of the tab, since m_shown is replaced at the next filtering.
        auto* row = new SimpleButton(
            QStringLiteral("#") + tab.orderNumber + QStringLiteral(" ") + tab.customerName,
            [this, tab] { choose(tab); }, o, m_rowsHolder);
        row->setObjectName(tabButtonName(tab.id));
        m_rows->addWidget(row);
    }
    // clearLayout() took the stretch away as well; put back last, it keeps the rows packed at the
    // top.
    m_rows->addStretch(1);

    clearLayout(m_letters);
    // Taken from all the loaded tabs, not the shown ones, so the other letters stay on offer while
    // one is in force.
    for (const QString& letter : letters(m_tabs)) {
        const bool inForce = m_letter && *m_letter == letter;
        SimpleButtonOptions o;
        o.width = 50;
        o.height = 50;
        o.fontSize = 20;
        o.fontWeight = QFont::Bold;
        o.backgroundColor = inForce ? primary : light;
        o.foregroundColor = inForce ? kit::white : kit::black;
        auto* button = new SimpleButton(
            letter.toUpper(), [this, letter] { toggleLetter(letter); }, o, m_lettersHolder);
        button->setObjectName(letterButtonName(letter));
        m_letters->addWidget(button);
    }
    m_letters->addStretch(1);

    if (m_chosen) {
        // The id is copied into the action, so the press doesn't depend on m_chosen still being
        // set.
        const QString id = m_chosen->id;
        m_confirm->setAction([this, id] { answer(id); });
    } else {
        m_confirm->setAction({});
    }
}

void SelectTabDialog::retranslate()
{
    m_header->setTitle(text(QStringLiteral("barArea.selectExistingTab")));
    m_back->setLabel(text(QStringLiteral("back")));
    m_confirm->setLabel(text(QStringLiteral("dialog.confirm")));
}

void SelectTabDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    // Rows and letters get their colours when they are built, so a new theme means building them
    // again.
    redraw();
}

// ---- BarTabDialog ----

BarTabDialog::BarTabDialog(const PageContext& context, double amount, const QString& name)
    : OverlayOf(context), m_amount(amount)
{
    setObjectName(QStringLiteral("BarTabDialog"));
    setKind(this, "dialogCard");
    setFixedSize(400, 300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(16);
    m_header = new DialogHeader(objectName(), {kHeaderHeight, 20, QFont::DemiBold, std::nullopt}, {}, this);
    column->addWidget(m_header);
    column->addStretch(1);

    // A white tick on a green disc.
    QPixmap mark(32, 32);
    // A new pixmap's contents are undefined, so it is cleared before the glyphs go on.
    mark.fill(kit::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter p(&mark);
        p.drawPixmap(0, 0, icons::korGlyph(0xF32B, 32, kit::success));
        // Centred on the disc: (32 - 24) / 2 = 4 pixels from each edge.
        p.drawPixmap(4, 4, icons::korGlyph(0xF353, 24, kit::white));
    }
    auto* authorised = new QHBoxLayout;
    authorised->setSpacing(8);
    authorised->addStretch(1);
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("BarTabDialogMark"));
    m_mark->setPixmap(mark);
    authorised->addWidget(m_mark);
    // Formatted once here, so retranslate() doesn't touch the amount.
    auto* amountLabel = new QLabel(MathUtils::currencyFormat(amount), this);
    amountLabel->setObjectName(QStringLiteral("BarTabDialogAmount"));
    amountLabel->setTextFormat(Qt::PlainText);
    setTextLook(amountLabel, kit::black, 18);
    authorised->addWidget(amountLabel);
    m_success = new QLabel(this);
    m_success->setObjectName(QStringLiteral("BarTabDialogSuccess"));
    m_success->setTextFormat(Qt::PlainText);
    setTextLook(m_success, kit::black, 18);
    authorised->addWidget(m_success);
    authorised->addStretch(1);
    column->addLayout(authorised);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(2);
    nameRow->addStretch(1);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("BarTabDialogNameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    setTextLook(m_nameLabel, kit::black, 18);
    nameRow->addWidget(m_nameLabel);
    // A label apart from the name's and the colon's, because the star alone is red.
    m_required = new QLabel(QStringLiteral("*"), this);
    m_required->setObjectName(QStringLiteral("BarTabDialogRequired"));
    setTextLook(m_required, kit::pureRed, 18);
    nameRow->addWidget(m_required);
    m_colon = new QLabel(QStringLiteral(":"), this);
    m_colon->setObjectName(QStringLiteral("BarTabDialogColon"));
    setTextLook(m_colon, kit::black, 18);
    nameRow->addWidget(m_colon);
    nameRow->addSpacing(6);
    m_name = new QLineEdit(name, this);
    m_name->setObjectName(QStringLiteral("BarTabDialogNameField"));
    setKind(m_name, "outlinedField");
    setTextSize(m_name, 18);
    m_name->setFixedSize(200, 40);
    m_name->setInputMethodHints(Qt::ImhNone);
    // Enter takes the same path as the send button, so the check for an empty name covers both.
    connect(m_name, &QLineEdit::returnPressed, this, [this] { submit(); });
    nameRow->addWidget(m_name);
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    column->addStretch(1);

    ButtonOptions send;
    send.width = 180;
    send.height = 60;
    send.fontSize = 20;
    send.action = [this] { submit(); };
    m_send = new Button(send, this);
    m_send->setObjectName(QStringLiteral("BarTabDialogSendButton"));
    column->addWidget(m_send, 0, Qt::AlignHCenter);
}

QCoro::Task<std::optional<QString>> BarTabDialog::ask(PageContext context, double amount, QString name)
{
    if (!context.overlays) co_return std::nullopt;
    auto* dialog = new BarTabDialog(context, amount, name);
    dialog->setDismissible(false);
    auto shown = dialog->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    // Passed on unchanged: submit() never answers with an empty name, so no check is needed here
    // as in the tab picker.
    co_return result;
}

void BarTabDialog::submit()
{
    // The name is taken as typed; only an empty one is refused.
    const QString name = m_name->text();
    // The dialog simply stays open, with the field as it was.
    if (name.isEmpty()) return;
    answer(name);
}

void BarTabDialog::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // After the first frame: the host gives the overlay itself the focus as it shows it.
    QTimer::singleShot(0, this, [this] { m_name->setFocus(); });
}

void BarTabDialog::retranslate()
{
    m_header->setTitle(text(QStringLiteral("barArea.barTab")));
    m_success->setText(text(QStringLiteral("barArea.preauthSuccess")));
    m_nameLabel->setText(text(QStringLiteral("barArea.customerName")));
    m_send->setLabel(text(QStringLiteral("send")));
}

void BarTabDialog::applyTheme(const AppTheme& theme)
{
    // Nothing to rebuild here: the labels set up in the constructor have fixed colours, so just
    // the header follows the theme.
    m_header->applyTheme(theme.primary);
}
