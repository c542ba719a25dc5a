/*
 * Builds the rows of the terminal settings tabs: a title label on the left and a box on the right
 * holding a text field, switch, dropdown or button. Each control keeps its own copy of its options
 * and reports through the callback in them. A switch or dropdown only proposes a new value and
 * shows it once its owner calls setValue(), whereas a text input shows typing at once and reports
 * it after a pause. Shared size functions keep the boxes aligned, and scrolling parts stack the
 * rows into two columns.
 */
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shared_widgets/windows_hide_keyboard_button.h"
#include "ui/shell/overlay_of.h"
#include "utils/terminal_type_utils.h"

namespace {

// Basis for the title and box widths. At a scale of one the title takes 307 and the box 666 - 40 =
// 626; with margins of 20 on both sides and a gap of 16 that makes 989, which still fits into
// 1024.
constexpr double kHalf = 1024;
constexpr double kTextSize = 20;
constexpr int kCloseGlyph = 0xF2BA;

QColor lightColour()
{
    return currentTheme().primaryLight;
}

void paintBox(QWidget* w, bool white)
{
    QPainter p(w);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(currentTheme().primary, 1));
    p.setBrush(white ? kit::white : lightColour());
    const double radius = kit::rf(6);
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the border inside
    // the widget: at a width of 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

QFont rowFont(const QWidget* w, bool bold = false)
{
    QFont f = w->font();
    // Qt refuses a pixel size of zero or less, so a size that a tiny scale rounds to 0 is raised
    // to 1.
    f.setPixelSize(std::max(1, qRound(kit::spf(kTextSize))));
    f.setBold(bold);
    return f;
}

// A box that is a button: the switch and the dropdown field paint their text in it.
class BoxButton : public QAbstractButton {
public:
    using Paint = std::function<void(QPainter&, const QRect&)>;
    // The paint function is called on each repaint and should read the owner's current state; the
    // owner then only has to call update() after a change.
    BoxButton(Paint paint, QWidget* parent) : QAbstractButton(parent), m_paint(std::move(paint))
    {
        setFixedSize(terminalpage::boxWidth(), terminalpage::rowHeight());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // paintBox() opens and closes its own painter on this widget. It has to be done before the
        // next one begins, as a widget takes one active painter at a time.
        paintBox(this, false);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(rowFont(this));
        m_paint(p, rect().adjusted(qRound(kit::wf(14)), 0, -qRound(kit::wf(14)), 0));
    }

private:
    Paint m_paint;
};

// The open list of a dropdown, under its box, at most 40 % of the screen high.
class TerminalPageDropdownList : public OverlayOf<int, AnchoredDropdown> {
public:
    // The list answers with the index of the tapped entry. The row count is at least 1, so an
    // empty list still opens one row high.
    TerminalPageDropdownList(QWidget* field, const QStringList& entries, std::optional<int> chosen)
        : OverlayOf(field), m_rows(std::max<int>(1, int(entries.size())))
    {
        setObjectName(QStringLiteral("TerminalPageDropdownList"));
        setKind(this, "card");
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->verticalScrollBar()->setProperty("kind", "slimScrollBar");
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < entries.size(); ++i) {
            SimpleButtonOptions look;
            look.fontSize = kTextSize;
            look.height = rowHeight();
            look.foregroundColor = kit::black87;
            // An empty optional equals no index, so without a selection no entry is bold or
            // tinted.
            look.fontWeight = chosen == i ? QFont::Bold : QFont::Normal;
            if (chosen == i) look.backgroundColor = lightColour();
            look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
            look.padding = QMargins(qRound(kit::wf(14)), 0, 0, 0);
            auto* entry = new SimpleButton(
                entries[i], [this, i] { answer(i); }, look, body);
            entry->setObjectName(QStringLiteral("TerminalPageDropdownItem_") + QString::number(i));
            column->addWidget(entry);
        }
        column->addStretch(1);
        // The scroll area takes ownership of the body, which was made without a parent. Qt wants
        // the body's layout in place before this call.
        scroll->setWidget(body);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
    }
    // As wide as the field, and as high as its rows up to the limit. On a screen 800 high with
    // rows of 64, three entries give 194, while ten would need 642 and are cut to 320 and scroll.
    QSize sizeHint() const override
    {
        const int most = qRound(kit::screenSize().height() * 0.4);
        return {field() ? field()->width() : terminalpage::boxWidth(), std::min(most, rowHeight() * m_rows + 2)};
    }

private:
    static int rowHeight() { return terminalpage::rowHeight(); }
    int m_rows;
};

}  // namespace

namespace terminalpage {
int titleWidth()
{
    return qRound(kit::wf(kHalf * 0.3));
}
int boxWidth()
{
    return qRound(kit::wf(kHalf * 0.65)) - qRound(kit::wf(40));
}
int rowHeight()
{
    return qRound(kit::hf(64));
}
}  // namespace terminalpage

// ---- rows ----

TerminalPageRow::TerminalPageRow(const QString& title, QWidget* parent) : QWidget(parent), m_title(title)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(kit::wf(20)), qRound(kit::hf(8)), qRound(kit::wf(20)), qRound(kit::hf(8)));
    row->setSpacing(qRound(kit::wf(16)));
    m_label = new QLabel(title, this);
    // By default a QLabel guesses whether its text is rich text; this shows markup characters in a
    // title as they are.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFixedWidth(terminalpage::titleWidth());
    m_label->setFont(rowFont(this));
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    // Takes up the spare width, so the box added later by setBox() sits at the right edge.
    row->addStretch(1);
}

// The cast relies on the constructor having installed a QHBoxLayout. Boxes are appended, so a
// second call would put another box beside the first instead of replacing it.
void TerminalPageRow::setBox(QWidget* box)
{
    static_cast<QHBoxLayout*>(layout())->addWidget(box, 0, Qt::AlignVCenter);
}

TerminalPageBox::TerminalPageBox(QWidget* parent) : QWidget(parent)
{
    setFixedSize(terminalpage::boxWidth(), terminalpage::rowHeight());
}

void TerminalPageBox::setWhite(bool white)
{
    m_white = white;
    update();
}

void TerminalPageBox::paintEvent(QPaintEvent*)
{
    paintBox(this, m_white);
}

// ---- text input ----

TerminalPageTextInput::TerminalPageTextInput(Options options, QWidget* parent)
    : TerminalPageRow(options.title, parent), m_options(std::move(options))
{
    // The base class has already read the title by now: bases are constructed before the members,
    // and so before the options are moved from.
    setObjectName(QStringLiteral("TerminalPageTextInput"));
    m_box = new TerminalPageBox(this);
    auto* inside = new QHBoxLayout(m_box);
    inside->setContentsMargins(qRound(kit::wf(14)), 0, qRound(kit::wf(8)), 0);
    m_field = new QLineEdit(m_box);
    m_field->setObjectName(QStringLiteral("TerminalPageTextInputField"));
    setKind(m_field, "bareField");
    m_field->setFont(rowFont(this));
    // setText() does not emit textEdited, so loading the initial value never reports a change.
    m_field->setText(m_options.value.value_or(QString()));
    if (m_options.hintText) m_field->setPlaceholderText(*m_options.hintText);
    // The validator blocks text that can no longer match. Text that is only the beginning of a
    // match can still be typed, so onChanged may receive it.
    if (m_options.allowed)
        m_field->setValidator(new QRegularExpressionValidator(QRegularExpression(*m_options.allowed), m_field));
    m_field->setReadOnly(m_options.readOnly);
    m_field->setAlignment(m_options.readOnly ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(m_field, m_options.readOnly ? kit::midGrey : kit::black);
    m_field->installEventFilter(this);
    inside->addWidget(m_field, 1);
    // A read-only field gets neither the clear button nor the connection to typed(), so it never
    // reports.
    if (!m_options.readOnly) {
        m_clear = new GlyphButton(
            kCloseGlyph, qRound(kit::rf(26)),
            [this] {
                // The running pause ends first, or the typing it holds could be reported after the
                // empty text. QLineEdit::clear() does not emit textEdited, so the change is
                // reported by hand below, without a pause.
                Debouncer::cancel(tag());
                m_pending = false;
                m_field->clear();
                refreshLook();
                if (m_options.onChanged) m_options.onChanged(QString());
            },
            m_box);
        m_clear->setObjectName(QStringLiteral("TerminalPageTextInputClear"));
        m_clear->setColor(kit::midGrey);
        inside->addWidget(m_clear);
        connect(m_field, &QLineEdit::textEdited, this, [this] { typed(); });
    }
    setBox(m_box);
    refreshLook();
}

// Typing still in its pause is dropped, not reported; whoever needs it calls flush() before the
// control goes.
TerminalPageTextInput::~TerminalPageTextInput()
{
    if (m_pending) Debouncer::cancel(tag());
}

// The title, made the control's own: rows of several lists share titles, and one row's pause
// must not swallow another's typing.
QString TerminalPageTextInput::tag() const
{
    // A title "Name" on a control at address 0x7f10 gives "Name#7f10". The tag is the same for the
    // control's whole life, so cancel() finds what run() started.
    return m_options.title + QStringLiteral("#") + QString::number(quintptr(this), 16);
}

QString TerminalPageTextInput::text() const
{
    return m_field->text();
}

// The pending mark goes first, because report() does nothing without it. A pause of zero or less
// reports within the same call.
void TerminalPageTextInput::typed()
{
    m_pending = true;
    refreshLook();
    if (m_options.debounceMs <= 0) return report();
    Debouncer::run(tag(), m_options.debounceMs, this, [this] { report(); });
}

// The mark is cleared before the callback runs, so a callback that leads back to flush() finds
// nothing to report again. The text is read now and not when the pause began, so the latest typing
// is what counts.
void TerminalPageTextInput::report()
{
    if (!m_pending) return;
    m_pending = false;
    if (m_options.onChanged) m_options.onChanged(m_field->text());
}

// A field without unreported typing stays silent, so flushing a whole page does not set off
// callbacks for untouched rows.
void TerminalPageTextInput::flush()
{
    if (!m_pending) return;
    Debouncer::cancel(tag());
    report();
}

// Searches at any depth below the root, so inputs on hidden tabs are reached too. A null root does
// nothing.
void TerminalPageTextInput::flushAll(QWidget* root)
{
    if (!root) return;
    const auto inputs = root->findChildren<TerminalPageTextInput*>();
    for (const QPointer<TerminalPageTextInput> input : inputs)
        if (input) input->flush();
}

bool TerminalPageTextInput::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches: the event goes on to the field afterwards. Qt has already moved the focus when
    // these events arrive, so hasFocus() gives the new state.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) refreshLook();
    return TerminalPageRow::eventFilter(watched, event);
}

void TerminalPageTextInput::refreshLook()
{
    // White marks a field that can be typed in right now; a read-only field stays tinted even with
    // the focus.
    m_box->setWhite(!m_options.readOnly && m_field->hasFocus());
    if (m_clear) m_clear->setVisible(!m_field->text().isEmpty());
}

// ---- switch ----

TerminalPageSwitch::TerminalPageSwitch(Options options, QWidget* parent)
    : TerminalPageRow(options.title, parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("TerminalPageSwitch"));
    m_box = new BoxButton(
        [this](QPainter& p, const QRect& area) {
            p.setPen(m_options.disabled ? kit::midGrey : currentTheme().primary);
            p.drawText(area, Qt::AlignCenter, shownText());
        },
        this);
    m_box->setObjectName(QStringLiteral("TerminalPageSwitchBox"));
    m_box->setEnabled(!m_options.disabled);
    // A click reports the opposite value but does not store it. With the value false, onChanged
    // gets true and the box keeps its off text until the owner calls setValue(true).
    connect(m_box, &QAbstractButton::clicked, this, [this] {
        if (m_options.disabled || !m_options.onChanged) return;
        m_options.onChanged(!m_options.value);
    });
    setBox(m_box);
}

QString TerminalPageSwitch::shownText() const
{
    return m_options.value ? m_options.onText.value_or(QStringLiteral("On"))
                           : m_options.offText.value_or(QStringLiteral("Off"));
}

// Does not call onChanged, so an owner may call this from inside its own callback without starting
// a loop.
void TerminalPageSwitch::setValue(bool value)
{
    m_options.value = value;
    m_box->update();
}

// Shows only while the value is false; otherwise it is kept for the next time the switch is off.
void TerminalPageSwitch::setOffText(const QString& text)
{
    m_options.offText = text;
    m_box->update();
}

// ---- dropdown ----

TerminalPageDropdown::TerminalPageDropdown(Options options, QWidget* parent)
    : TerminalPageRow(options.title, parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("TerminalPageDropdown"));
    m_box = new BoxButton(
        [this](QPainter& p, const QRect& area) {
            const bool chosen = selectedIndex().has_value();
            // Grey covers both a disabled box and one without a selection, where the hint is drawn
            // in place of a value.
            p.setPen(m_options.disabled || !chosen ? kit::midGrey : kit::black);
            const int arrow = qRound(kit::rf(32));
            p.drawText(area.adjusted(0, 0, -arrow, 0), Qt::AlignLeft | Qt::AlignVCenter, shownText());
            p.drawPixmap(area.right() - arrow, area.center().y() - arrow / 2,
                         icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), arrow, kit::grey700));
        },
        this);
    m_box->setObjectName(QStringLiteral("TerminalPageDropdownBox"));
    m_box->setEnabled(!m_options.disabled);
    connect(m_box, &QAbstractButton::clicked, this, [this] {
        if (!m_options.disabled) runFor(this, open(), {}, {}, {.what = QStringLiteral("settings dropdown")});
    });
    setBox(m_box);
}

// The special cases depend on the exact title, so renaming such a row also changes how its items
// read. Under "Beep Times" the number 0 reads "No Beep" and 3 reads "3". A string "0" stays "0":
// it would convert to a number, hence the extra type test.
QString TerminalPageDropdown::displayValue(const QString& title, const QVariant& item)
{
    if (title == QLatin1String("Terminal Type") && item.typeId() == QMetaType::QString)
        return TerminalTypeUtils::getPosDisplayTerminalType(item.toString());
    if (title == QLatin1String("Beep Times") && item.canConvert<int>() && item.typeId() != QMetaType::QString &&
        item.toInt() == 0)
        return QStringLiteral("No Beep");
    return item.toString();
}

// A selectedFinder, when given, decides alone, and its index is not checked here. Otherwise the
// first item equal to the value is taken, and an invalid value selects nothing.
std::optional<int> TerminalPageDropdown::selectedIndex() const
{
    if (m_options.selectedFinder) return m_options.selectedFinder(m_options.items, m_options.value);
    if (!m_options.value.isValid()) return std::nullopt;
    const qsizetype at = m_options.items.indexOf(m_options.value);
    if (at < 0) return std::nullopt;
    return int(at);
}

QString TerminalPageDropdown::shownText() const
{
    const auto at = selectedIndex();
    // The range is checked because the index may come from a selectedFinder. Anything outside
    // falls back to the hint, and to no text without one.
    if (at && *at >= 0 && *at < m_options.items.size()) return displayValue(title(), m_options.items[*at]);
    return m_options.hint.value_or(QString());
}

// Ignores an index out of range. As with the switch, the new value is only reported, and
// setValue() has to follow for the box to show it. The index goes along because equal items could
// not be told apart by value.
void TerminalPageDropdown::choose(int index)
{
    if (index < 0 || index >= m_options.items.size()) return;
    const QVariant item = m_options.items[index];
    if (m_options.onChanged) m_options.onChanged(item, index);
}

void TerminalPageDropdown::setValue(const QVariant& value)
{
    m_options.value = value;
    m_box->update();
}

QCoro::Task<> TerminalPageDropdown::open()
{
    QStringList entries;
    // One entry per item in the same order, so the index the list answers with can go straight to
    // choose().
    for (const QVariant& item : m_options.items) entries << displayValue(title(), item);
    auto* list = new TerminalPageDropdownList(m_box, entries, selectedIndex());
    auto asking = list->ask();
    const std::optional<int> chosen = co_await guardedBy(this, asking);
    // A list that ends without an answer leaves the value alone and reports nothing.
    if (chosen) choose(*chosen);
}

// ---- headings, buttons, columns ----

TerminalPageSettingTitle::TerminalPageSettingTitle(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TerminalPageSettingTitle"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(kit::wf(20)), qRound(kit::hf(18)), qRound(kit::wf(20)), qRound(kit::hf(6)));
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    QFont f = rowFont(this, true);
    // Replaces the row size set by rowFont(), keeping the rest of that font and its bold weight.
    f.setPixelSize(std::max(1, qRound(kit::spf(24))));
    label->setFont(f);
    setTextColour(label, currentTheme().primaryDark);
    row->addWidget(label);
}

TerminalPageButton::TerminalPageButton(const QString& title, const QString& buttonText, std::function<void()> onPressed,
                                       QWidget* parent)
    : TerminalPageRow(title, parent)
{
    setObjectName(QStringLiteral("TerminalPageButton"));
    SimpleButtonOptions look;
    look.backgroundColor = currentTheme().primary;
    look.foregroundColor = kit::white;
    look.borderRadius = kit::rf(6);
    look.borderColor = currentTheme().primary;
    look.fontSize = kTextSize;
    // The same size as the other boxes, so button rows line up with the fields above and below.
    look.width = terminalpage::boxWidth();
    look.height = terminalpage::rowHeight();
    m_button = new SimpleButton(buttonText, std::move(onPressed), look, this);
    m_button->setObjectName(QStringLiteral("TerminalPageButtonButton"));
    setBox(m_button);
}

TerminalPageContentPart::TerminalPageContentPart(Side side, QWidget* parent) : QScrollArea(parent), m_side(side)
{
    setObjectName(side == Side::Left ? QStringLiteral("TerminalPageContentLeftPart")
                                     : QStringLiteral("TerminalPageContentRightPart"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setProperty("kind", "slimScrollBar");
    auto* body = new QWidget;
    setKind(body, "transparent");
    auto* outer = new QVBoxLayout(body);
    // The left part leaves its last pixel column free of rows, which is where paintEvent() draws
    // the dividing line.
    outer->setContentsMargins(0, 0, side == Side::Left ? 1 : 0, 0);
    outer->setSpacing(0);
    if (side == Side::Left) outer->addWidget(new WindowsHideKeyboardInvisibleButton(body));
    // The rows get a widget of their own, so that add() can keep appending to them while the space
    // and the stretch stay below.
    auto* rows = new QWidget(body);
    m_column = new QVBoxLayout(rows);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    outer->addWidget(rows);
    // Half a screen of empty space lets the last rows be scrolled well up from the bottom edge.
    outer->addSpacing(qRound(kit::screenSize().height() / 2));
    outer->addStretch(1);
    setWidget(body);
}

void TerminalPageContentPart::add(QWidget* child)
{
    m_column->addWidget(child);
}

void TerminalPageContentPart::paintEvent(QPaintEvent* event)
{
    QScrollArea::paintEvent(event);
    if (m_side != Side::Left) return;
    // A scroll area's paint events belong to its viewport, so the painter has to open on that and
    // not on the area itself. In a viewport 500 wide the line is at x = 499.
    QPainter p(viewport());
    p.setPen(QPen(currentTheme().primary, 1));
    p.drawLine(viewport()->width() - 1, 0, viewport()->width() - 1, viewport()->height());
}

TerminalPageSection::TerminalPageSection(QWidget* parent) : QWidget(parent)
{
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
}

void TerminalPageSection::clear()
{
    // Taking the first item moves the rest up, so index 0 is right until the layout is empty and
    // takeAt() returns null.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once: a tap on one of its rows may be what redraws.
            w->hide();
            // Without a parent the row is also out of reach of flushAll(), which searches the
            // tree.
            w->setParent(nullptr);
            // Deletion waits for the event loop, since a handler of this very row may still be
            // running.
            w->deleteLater();
        }
        // The layout item is separate from its widget and belongs to the caller after takeAt(), so
        // it is deleted here, for spacers as well.
        delete item;
    }
}

// Both parts become children of the returned widget through its layout. Their equal stretch
// factors share the width evenly.
QWidget* terminalPageColumns(TerminalPageContentPart* left, TerminalPageContentPart* right, QWidget* parent)
{
    auto* both = new QWidget(parent);
    auto* row = new QHBoxLayout(both);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(kit::wf(20)));
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return both;
}
