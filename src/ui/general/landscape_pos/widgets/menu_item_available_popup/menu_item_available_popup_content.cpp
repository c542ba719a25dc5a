/*
 * Builds the popup's body from its State and sends taps back to the popup, and provides the
 * calendar overlay for choosing the end day. No choice is stored in these widgets: a tap calls a
 * popup method, which changes the State and calls redraw, and redraw replaces all rows. While
 * there is no item, a load state with Retry takes the place of the settings. The date picker
 * stands apart from this cycle and hands its day to the coroutine that opened it.
 */
#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup_content.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "extensions/date_time_extension.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/general/landscape_pos/widgets/tiles/menu_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

namespace {

constexpr int kMark = 22;  // the radio mark's side

// The text is set as plain text so that an item name or server message containing markup is shown
// literally. The font is set here too, which lets callers measure with the label's font.
QLabel* plain(const QString& text, const QString& name, double size, int weight, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setTextSize(label, size, weight);
    return label;
}

// At most two lines of `width`, the rest cut with an ellipsis.
QString twoLines(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    // The text is measured as one line against twice the width. With a width of 650, anything up
    // to 1300 pixels is kept whole.
    if (metrics.horizontalAdvance(text) <= 2 * width) return text;
    // Wrapping at words leaves part of the first line unused, so four average characters are held
    // back. At 650 pixels and an average of 10, the text is cut to 1260 pixels.
    return metrics.elidedText(text, Qt::ElideRight, 2 * width - metrics.averageCharWidth() * 4);
}

// Lets a button's click start one of the popup's coroutines by its member pointer; `what` names
// the work, and the popup's own container is passed on.
void runOn(MenuItemAvailablePopup* popup, QCoro::Task<> (MenuItemAvailablePopup::*work)(), const char* what)
{
    runFor(popup, [popup, work] { return (popup->*work)(); }, {}, {},
           {.what = QString::fromLatin1(what), .container = popup->context().container});
}

}  // namespace

// ---- a radio choice ----

MenuItemAvailablePopupRadioTile::MenuItemAvailablePopupRadioTile(const QString& label, bool chosen,
                                                                 std::function<void()> onTap,
                                                                 std::optional<QString> secondLine, QWidget* parent)
    : QAbstractButton(parent), m_chosen(chosen), m_secondLine(std::move(secondLine))
{
    setText(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setTextSize(this, 16);
    // The mark is fixed when the tile is built. A click does not toggle it; the popup's redraw
    // replaces the tile with one that has the new value.
    setProperty("chosen", chosen);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // The callback usually ends in a redraw that discards this very tile, which is why redraw
        // must not delete it at once.
        if (onTap) onTap();
    });
}

// Reserves the same 32 pixels left of the text that paintEvent uses, so the two have to change
// together. With a font height of 20, one line needs 22 + 12 = 34 pixels and two lines need 54.
QSize MenuItemAvailablePopupRadioTile::sizeHint() const
{
    const QFontMetrics metrics(font());
    int textWidth = metrics.horizontalAdvance(text());
    int height = std::max(kMark, metrics.height()) + 12;
    if (m_secondLine) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(*m_secondLine));
        height += metrics.height();
    }
    return {kMark + 10 + textWidth + 8, height};
}

void MenuItemAvailablePopupRadioTile::paintEvent(QPaintEvent*)
{
    const AppTheme& t = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int lines = m_secondLine ? 2 : 1;
    // Centres the block of one or two lines. At a height of 54 with two lines of 20, it starts at
    // 7.
    const int top = (height() - lines * metrics.height()) / 2;
    // With two lines the mark sits beside the first one, otherwise in the middle of the tile. The
    // circle is 20 wide rather than 22 to leave room for its pen, and the + 1 keeps it centred:
    // with top 7 and line height 20, it runs from 7 to 27 around the line's middle at 17.
    const QRectF mark(2, (m_secondLine ? top + metrics.height() / 2.0 : height() / 2.0) - kMark / 2.0 + 1, kMark - 2,
                      kMark - 2);
    p.setPen(QPen(m_chosen ? t.primary : kit::radioGrey, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark);
    if (m_chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.primary);
        // Five pixels in from each side of the 20-pixel ring leaves a dot 10 pixels across.
        p.drawEllipse(mark.adjusted(5, 5, -5, -5));
    }
    p.setFont(font());
    p.setPen(kit::black);
    const int x = kMark + 10;
    p.drawText(QRect(x, top, width() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_secondLine) {
        p.setPen(kit::grey600);
        p.drawText(QRect(x, top + metrics.height(), width() - x, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   *m_secondLine);
    }
}

// ---- a period choice ----

QString MenuItemAvailablePopupDurationTile::label(int option)
{
    switch (option) {
        case MenuItemAvailablePopup::TodayOpenHour:
            return QStringLiteral("Today's open hour");
        case MenuItemAvailablePopup::OneHour:
            return QStringLiteral("1 Hour");
        case MenuItemAvailablePopup::TwoHours:
            return QStringLiteral("2 Hours");
        case MenuItemAvailablePopup::FourHours:
            return QStringLiteral("4 Hours");
        case MenuItemAvailablePopup::Indefinitely:
            return QStringLiteral("Indefinitely");
        // Custom has no text of its own, since its tile stands next to the date field.
        default:
            return {};
    }
}

// Gives the clock time at which an hourly period would end: at 5:08 PM, TwoHours shows "7:08 PM".
// Periods without a fixed length have no second line. The hours must agree with the seconds added
// in buildSoldOutPayload, which counts them from the moment of saving.
std::optional<QString> MenuItemAvailablePopupDurationTile::secondLine(int option, const DateTime& now)
{
    const int hours = option == MenuItemAvailablePopup::OneHour     ? 1
                      : option == MenuItemAvailablePopup::TwoHours  ? 2
                      : option == MenuItemAvailablePopup::FourHours ? 4
                                                                    : 0;
    if (!hours) return std::nullopt;
    return DateTimeExtension::format(now.toLocal().addSeconds(hours * 3600), QStringLiteral("h:mm a"));
}

MenuItemAvailablePopupDurationTile::MenuItemAvailablePopupDurationTile(int option, const DateTime& now, bool chosen,
                                                                       std::function<void()> onTap, QWidget* parent)
    : MenuItemAvailablePopupRadioTile(label(option), chosen, std::move(onTap), secondLine(option, now), parent)
{
    // The number in the name is the option's value, so the five tiles are named 1 to 5; the Custom
    // tile gets the matching name with 6 where it is built.
    setObjectName(QStringLiteral("MenuItemAvailableOption_%1").arg(option));
}

// ---- the body ----

MenuItemAvailablePopupContent::MenuItemAvailablePopupContent(MenuItemAvailablePopup* popup, QWidget* parent)
    : QWidget(parent), m_popup(popup)
{
    // The column starts out empty; redraw fills it.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(24, 12, 24, 20);
    m_column->setSpacing(14);
}

// Rebuilds the whole body for the given state. Whatever must outlive a redraw belongs in the
// State, because no widget made here survives the next call.
void MenuItemAvailablePopupContent::redraw(const MenuItemAvailablePopup::State& state, const DateTime& now)
{
    // Painting is held back until the new rows are in place, so the half-empty column is not seen.
    setUpdatesEnabled(false);
    while (QLayoutItem* item = m_column->takeAt(0)) {
        // Taken out at once; deleted later, for the tap that asked for this redraw is still
        // inside one of them.
        discardWidget(item->widget());
        // takeAt hands the layout item over to the caller. Deleting it frees the item alone, not
        // the widget it held.
        delete item;
    }

    // The name and, at the corner, the close icon, which stays active while saving.
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    const QString name = state.itemData ? MenuItemAvailablePopup::itemName(*state.itemData) : QString();
    QLabel* title = plain(QString(), QStringLiteral("MenuItemAvailableTitle"), 24, QFont::Bold, top);
    title->setWordWrap(true);
    // The label is created empty and filled here because the cut needs its final font. The 120
    // pixels held back cover the side margins and the close icon: a popup 770 wide leaves 650 for
    // the name.
    title->setText(twoLines(name, title->font(), m_popup->width() - 120));
    topRow->addWidget(title, 1, Qt::AlignVCenter);
    KORIconTextButton::Icon icon;
    icon.iconColor = kit::grey700;
    icon.iconFontSize = 30;
    icon.borderColor = kit::transparent;
    icon.hoverColor = kit::transparent;
    icon.width = 48;
    icon.height = 48;
    auto* close = new KORIconTextButton(
        DialogHeader::kCloseGlyph, [p = m_popup] { p->finish(); }, icon, top);
    close->setObjectName(QStringLiteral("MenuItemAvailablePopupCloseButton"));
    topRow->addWidget(close, 0, Qt::AlignTop);
    m_column->addWidget(top);

    // A finished load without an item lands here too, whether the request failed, the answer was
    // refused or no branch is saved.
    if (state.loading || !state.itemData) {
        // The item loads where its settings will show, with the kit's bound and Retry.
        auto* load = new LoadState(nullptr, this);
        load->setObjectName(QStringLiteral("MenuItemAvailableLoad"));
        load->setSpinnerColor(currentTheme().primary);
        load->setRetry([p = m_popup] { p->retry(); });
        load->begin();
        // The load state is started first and then failed at once when nothing is running, which
        // brings up the message. The exception may be empty here, so the text has to stand on its
        // own.
        if (!state.loading) load->fail({state.loadFailure, QStringLiteral("Could not load item.")});
        m_column->addWidget(load, 1);
    } else {
        const bool summary = MenuItemAvailablePopup::showsSummary(state);
        m_column->addWidget(plain(QStringLiteral("Selling Status Setting"), QStringLiteral("MenuItemAvailableSection"),
                                  16, QFont::DemiBold, this));
        m_column->addWidget(statusRow(state, summary));
        // The periods show for a sold-out item when its stored choice is being edited or was only
        // just made; an available item has none.
        if (!summary && !state.available) m_column->addWidget(periodRows(state, now));
        if (state.errorText) {
            QLabel* error = plain(*state.errorText, QStringLiteral("MenuItemAvailableError"), 15, QFont::Normal, this);
            error->setWordWrap(true);
            setKind(error, "errorText");
            m_column->addWidget(error);
        }
        // Takes up the spare height, so the buttons stay at the bottom when the rows are fewer
        // than the popup's minimum height needs.
        m_column->addStretch(1);
        m_column->addWidget(buttons(state));
    }
    setUpdatesEnabled(true);
    // The number of rows may have changed, and the popup's size hint depends on them, so the
    // surrounding layout is told to ask again.
    m_popup->updateGeometry();
}

// Draws the two choices and what follows them: the stored period with "(Edit)" in the summary,
// "For: *" while a period has to be chosen, and nothing more for an available item.
QWidget* MenuItemAvailablePopupContent::statusRow(const MenuItemAvailablePopup::State& state, bool summary)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);
    auto* available = new MenuItemAvailablePopupRadioTile(
        QStringLiteral("Available"), state.available, [p = m_popup] { p->chooseAvailable(true); }, std::nullopt, row);
    available->setObjectName(QStringLiteral("MenuItemAvailableAvailable"));
    layout->addWidget(available);
    auto* soldOut = new MenuItemAvailablePopupRadioTile(
        QStringLiteral("Sold Out"), !state.available, [p = m_popup] { p->chooseAvailable(false); }, std::nullopt, row);
    soldOut->setObjectName(QStringLiteral("MenuItemAvailableSoldOut"));
    layout->addWidget(soldOut);
    if (summary) {
        // Reading the item without a check is allowed here because showsSummary is true only when
        // there is one.
        QLabel* line = plain(QStringLiteral("For: ") + MenuItemAvailablePopup::_soldOutForSummaryLine(*state.itemData),
                             QStringLiteral("MenuItemAvailableSummary"), 16, QFont::Normal, row);
        layout->addWidget(line);
        auto* edit = new QPushButton(QStringLiteral("(Edit)"), row);
        edit->setObjectName(QStringLiteral("MenuItemAvailableEdit"));
        edit->setCursor(Qt::PointingHandCursor);
        setKind(edit, "textButton");
        setTextSize(edit, 16);
        connect(edit, &QPushButton::clicked, m_popup, [p = m_popup] { p->startEditing(); });
        layout->addWidget(edit);
    } else if (!state.available) {
        auto* forRow = new QHBoxLayout;
        forRow->setSpacing(0);
        forRow->addWidget(
            plain(QStringLiteral("For: "), QStringLiteral("MenuItemAvailableFor"), 16, QFont::Normal, row));
        QLabel* required =
            plain(QStringLiteral("*"), QStringLiteral("MenuItemAvailableRequired"), 16, QFont::Normal, row);
        setKind(required, "errorText");
        forRow->addWidget(required);
        layout->addLayout(forRow);
    }
    layout->addStretch(1);
    return row;
}

QWidget* MenuItemAvailablePopupContent::periodRows(const MenuItemAvailablePopup::State& state, const DateTime& now)
{
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* periods = new QHBoxLayout;
    periods->setSpacing(16);
    // Relies on the five values from TodayOpenHour to Indefinitely following one another without a
    // gap. A period added to the enum between them appears here by itself, but needs its text in
    // label(). The option is captured by value, so each tile reports its own number.
    for (int option = MenuItemAvailablePopup::TodayOpenHour; option <= MenuItemAvailablePopup::Indefinitely; ++option)
        periods->addWidget(new MenuItemAvailablePopupDurationTile(
            option, now, state.option == option, [p = m_popup, option] { p->chooseOption(option); }, box));
    periods->addStretch(1);
    column->addLayout(periods);

    auto* custom = new QHBoxLayout;
    custom->setSpacing(10);
    const bool chosen = state.option == MenuItemAvailablePopup::Custom;
    auto* radio = new MenuItemAvailablePopupRadioTile(
        QString(), chosen, [p = m_popup] { p->chooseOption(MenuItemAvailablePopup::Custom); }, std::nullopt, box);
    radio->setObjectName(QStringLiteral("MenuItemAvailableOption_6"));
    custom->addWidget(radio);
    // The date shows whenever a range is held, even with another period chosen, because choosing a
    // period does not clear it. Only the end is shown; the start is the moment of the pick or
    // load.
    const QString shown =
        state.customRange ? DateTimeExtension::format(state.customRange->end.toLocal(), QStringLiteral("MMM d, yyyy"))
                          : QStringLiteral("Select end date");
    auto* field = new QPushButton(shown, box);
    field->setObjectName(QStringLiteral("MenuItemAvailableDateField"));
    field->setIcon(QIcon(icons::tinted(QStringLiteral("icons/calendar.svg"), 20, currentTheme().primary)));
    field->setLayoutDirection(Qt::RightToLeft);  // the calendar icon after the date
    field->setMinimumSize(220, 44);
    setKind(field, "entryField");
    setLookState(field, state.customRange ? "" : "placeholder");
    setTextSize(field, 16);
    // The field opens no calendar itself; tapDateField decides between switching to Custom and
    // asking for a day.
    connect(field, &QPushButton::clicked, m_popup,
            [p = m_popup] { runOn(p, &MenuItemAvailablePopup::tapDateField, "sold-out end date"); });
    custom->addWidget(field);
    custom->addStretch(1);
    column->addLayout(custom);
    return box;
}

QWidget* MenuItemAvailablePopupContent::buttons(const MenuItemAvailablePopup::State& state)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addStretch(1);
    ButtonOptions cancel;
    cancel.label = QStringLiteral("Cancel");
    cancel.width = 180;
    cancel.height = 56;
    cancel.fontSize = 20;
    cancel.color = kit::white;
    cancel.textColor = currentTheme().primary;
    // While a save runs Cancel has no action, whereas the close icon in the title row keeps its
    // own.
    if (!state.saving) cancel.action = [p = m_popup] { p->finish(); };
    auto* cancelButton = new Button(cancel, row);
    cancelButton->setObjectName(QStringLiteral("MenuItemAvailableCancel"));
    layout->addWidget(cancelButton);

    ButtonOptions save;
    save.width = 180;
    save.height = 56;
    save.fontSize = 20;
    save.textColor = kit::white;
    // The button gets no action during a save, so a second tap starts nothing; onSave checks the
    // same flag itself.
    if (state.saving) {
        // A small spinner in place of the label.
        auto* spinner = new Spinner(row);  // action: the save runs
        spinner->setColor(kit::white);
        save.child = spinner;
    } else {
        save.label = QStringLiteral("Save");
        save.action = [p = m_popup] { runOn(p, &MenuItemAvailablePopup::onSave, "saving availability"); };
    }
    auto* saveButton = new Button(save, row);
    saveButton->setObjectName(QStringLiteral("MenuItemAvailableSave"));
    layout->addWidget(saveButton);
    return row;
}

// ---- the end-day picker ----

MenuItemAvailableDatePicker::MenuItemAvailableDatePicker(const PageContext& context, QDate initial, QDate first,
                                                         QDate last)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("MenuItemAvailableDatePicker"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, 16}, 12);
    m_header = new DialogHeader(objectName(), {56, 20, QFont::DemiBold, std::nullopt}, {}, this);
    m_header->setTitle(QStringLiteral("Select end date"));
    column->addWidget(m_header);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MenuItemAvailableCalendar"));
    // The limits come from the caller, which passes today and the same day next year, so days
    // outside that span cannot be picked.
    m_calendar->setMinimumDate(first);
    m_calendar->setMaximumDate(last);
    m_calendar->setSelectedDate(initial);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setMinimumHeight(300);
    column->addWidget(m_calendar);
    DialogButtonRow buttons;
    buttons.confirmText = QStringLiteral("OK");
    buttons.cancelName = QStringLiteral("MenuItemAvailableDatePickerCancel");
    buttons.confirmName = QStringLiteral("MenuItemAvailableDatePickerOk");
    // Closes without a day, which the waiting tapDateField takes as "leave the range as it is".
    buttons.onCancel = [this] { finish(); };
    // The selection is read when OK is tapped. Since the calendar starts with `initial` selected,
    // OK without another tap answers with that day.
    buttons.onConfirm = [this] { answer(m_calendar->selectedDate()); };
    buttons.height = 50;
    column->addLayout(buttons.build(this));
}

void MenuItemAvailableDatePicker::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    // The month bar and the chosen day in the primary colour.
    QPalette palette = m_calendar->palette();
    palette.setColor(QPalette::Highlight, theme.primary);
    palette.setColor(QPalette::HighlightedText, kit::white);
    m_calendar->setPalette(palette);
}
