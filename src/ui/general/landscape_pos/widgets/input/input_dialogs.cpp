/*
 * Three counter dialogs that ask for one value each: an option's index, a line of text, or an
 * amount typed on a keypad. Each constructor builds the widgets and wires them; colours come in
 * applyTheme, and the amount dialog's own labels in retranslate. Closing or cancelling goes
 * through finish(), confirming through answer() with the value. The amount is held as whole cents
 * and becomes a double only to be shown or answered, so key presses add up no rounding error.
 */
#include "ui/general/landscape_pos/widgets/input/input_dialogs.h"

#include <cmath>

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include "extensions/cents.h"
#include "ui/general/landscape_pos/widgets/input/keypad.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "ui/shared_widgets/input/field_keyboard.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

namespace {

// The keypad's ceiling in cents, 9,999,999.99 as an amount; inputNumber hands it to every append.
constexpr qint64 kMaxKeypadCents = 999'999'999;

const DialogHeader::Look kHeader{60, 20, QFont::DemiBold, 40};
const DialogHeader::Look kHeaderNoClose{60, 20, QFont::DemiBold, std::nullopt};

// An option tile: the text centred in an outline, filled while selected.
class SelectionTile : public QAbstractButton {
public:
    SelectionTile(const QString& text, QWidget* parent) : QAbstractButton(parent)
    {
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Together with the 4 px spacing of the list this makes the 60 px per option that
        // SelectionDialog::sizeHint counts on; change them together.
        setFixedHeight(56);
    }
    QSize sizeHint() const override { return {200, 56}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor primary = currentTheme().primary;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(primary, 1));
        p.setBrush(isChecked() ? primary : kit::white);
        // Drawn half a pixel inside the rect so that the 1 px outline covers whole pixels; on the
        // bare rect its outer half would fall outside the tile and be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        QFont font = p.font();
        font.setPixelSize(18);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(isChecked() ? kit::white : kit::black);
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

}  // namespace

// ---- SelectionDialog ----

SelectionDialog::SelectionDialog(const PageContext& context, const QString& title, QStringList options)
    : OverlayOf(context), m_options(std::move(options))
{
    setObjectName(QStringLiteral("SelectionDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(10);
    m_header = new DialogHeader(
        QStringLiteral("SelectionDialog"), kHeader, [this] { finish(); }, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    // Made without a parent, since setWidget below gives it to the scroll area, which then owns
    // and deletes it along with the tiles.
    m_list = new QWidget;
    auto* tiles = new QVBoxLayout(m_list);
    tiles->setContentsMargins(10, 0, 10, 0);
    tiles->setSpacing(4);
    for (int i = 0; i < m_options.size(); ++i) {
        auto* tile = new SelectionTile(m_options[i], m_list);
        tile->setObjectName(QStringLiteral("SelectionDialogOption_%1").arg(i));
        connect(tile, &QAbstractButton::clicked, this, [this, i] { select(i); });
        tiles->addWidget(tile);
        m_tiles.append(tile);
    }
    // Takes the height left over when there are few options, so the tiles stay together at the
    // top.
    tiles->addStretch(1);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("SelectionDialogList"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(m_list);
    // The area, its content and both scroll bars are separate widgets with backgrounds of their
    // own, so each one needs the panel look for the list to appear as one surface.
    for (QWidget* white : {static_cast<QWidget*>(area), m_list, static_cast<QWidget*>(area->verticalScrollBar()),
                           static_cast<QWidget*>(area->horizontalScrollBar())})
        setKind(white, "panel");
    column->addWidget(area, 1);

    ButtonOptions ok;
    ok.label = QStringLiteral("OK");
    ok.height = 60;
    ok.fontSize = 24;
    ok.margin = QMargins(10, 0, 10, 0);
    ok.action = [this] {
        // Without a choice OK does nothing and the dialog stays open. The first option counts as a
        // choice too: the test asks whether an index is set, not whether it is above 0.
        if (m_selected) answer(*m_selected);
    };
    auto* okButton = new Button(ok, this);
    okButton->setObjectName(QStringLiteral("SelectionDialogOkButton"));
    column->addWidget(okButton);
}

QSize SelectionDialog::sizeHint() const
{
    // The list grows with the options up to the tallest dialog, then scrolls.
    const int listHeight = int(m_tiles.size()) * 60;
    return {500, std::clamp(60 + 10 + listHeight + 10 + 60 + 10, 200, 500)};
}

void SelectionDialog::select(int index)
{
    m_selected = index;
    // A click has already toggled its checkable tile by the time this runs, so a second tap on the
    // chosen tile has just unchecked it. Setting every tile from the index checks it again and
    // clears the others, which keeps exactly one filled.
    for (int i = 0; i < m_tiles.size(); ++i) m_tiles[i]->setChecked(i == index);
}

void SelectionDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
}

// ---- TextInputDialog ----

TextInputDialog::TextInputDialog(const PageContext& context, Texts texts) : OverlayOf(context)
{
    setObjectName(QStringLiteral("TextInputDialog"));
    setFixedWidth(400);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    m_body = body;
    body->setObjectName(QStringLiteral("TextInputDialogBody"));
    // The card keeps this fixed size at the top of the dialog while the dialog itself grows under
    // it; the 300 here must match the base height in the animation below and at the end of the
    // constructor.
    body->setFixedSize(400, 300);
    outer->addWidget(body, 0, Qt::AlignTop);
    outer->addStretch(1);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    m_header = new DialogHeader(QStringLiteral("TextInputDialog"), kHeaderNoClose, {}, body);
    m_header->setTitle(texts.title);
    column->addWidget(m_header);
    m_message = new QLabel(texts.message, body);
    m_message->setObjectName(QStringLiteral("TextInputDialogMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    m_input = new QLineEdit(texts.initial, body);
    m_input->setObjectName(QStringLiteral("TextInputField"));
    FieldKeyboard::ask(m_input);
    m_input->setPlaceholderText(texts.hint);
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setFixedSize(340, 48);
    m_input->installEventFilter(this);
    // Return answers just as the confirm button does: with the text as it stands, not trimmed, and
    // an empty text is an answer as well.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { answer(m_input->text()); });
    column->addWidget(m_input, 0, Qt::AlignHCenter);
    column->addStretch(1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    ButtonOptions cancel;
    cancel.label = texts.cancel;
    cancel.height = 60;
    cancel.fontSize = 20;
    cancel.color = kit::white;
    cancel.textColor = currentTheme().primary;
    cancel.action = [this] { finish(); };
    auto* cancelButton = new Button(cancel, body);
    cancelButton->setObjectName(QStringLiteral("TextInputDialogCancelButton"));
    ButtonOptions confirm;
    confirm.label = texts.confirm;
    confirm.height = 60;
    confirm.fontSize = 20;
    confirm.action = [this] { answer(m_input->text()); };
    auto* confirmButton = new Button(confirm, body);
    confirmButton->setObjectName(QStringLiteral("TextInputDialogConfirmButton"));
    row->addWidget(cancelButton, 1);
    row->addWidget(confirmButton, 1);
    column->addLayout(row);

    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(250);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    // Each step makes the dialog taller by the current lift, from 300 up to 500 while the field
    // has the focus. The added height lies empty below the card.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_lift = value.toInt();
        setFixedHeight(300 + m_lift);
        updateGeometry();
    });
    setFixedHeight(300);
}

void TextInputDialog::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // After the first frame: the host gives the overlay itself the focus as it shows it.
    QTimer::singleShot(0, this, [this] {
        m_input->setFocus();
        followFocus();
    });
}

bool TextInputDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The focus is read one event loop turn later, when the change has settled, so a quick loss
    // and return ends in one look at the final state. The event is only watched, and still reaches
    // the field.
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QTimer::singleShot(0, this, [this] { followFocus(); });
    }
    return Overlay::eventFilter(watched, event);
}

void TextInputDialog::followFocus()
{
    const bool focused = m_input->hasFocus();
    // Showing the dialog and the focus event it causes both lead here; the second call finds
    // nothing new and must not restart the animation.
    if (focused == m_focused) return;
    m_focused = focused;
    setLookState(m_input, focused ? "focused" : "");
    m_animation->stop();
    // Starts from the height reached so far: if the focus goes at a lift of 120, the way back runs
    // from 120 to 0 without a jump.
    m_animation->setStartValue(m_lift);
    m_animation->setEndValue(focused ? 200 : 0);
    m_animation->start();
}

void TextInputDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    // The dialog is taller than its card while lifted, so it stays see-through itself and only the
    // body gets the card look.
    setKind(this, "transparent");
    setKind(m_body, "card");
    setTextColour(m_message, kit::black);
    setTextPixels(m_message, 16);
    // The outline darkens while the field has the focus (followFocus).
    setKind(m_input, "textInput");
    setTextPixels(m_input, 18);
}

// ---- AmountKeypadDialog ----

QList<double> AmountKeypadDialog::getSuggestions()
{
    return {5, 10, 20, 50, 100};
}

QString AmountKeypadDialog::suggestionLabel(double amount)
{
    // Whole amounts drop the decimals, so 20 becomes "$20"; others, such as 12.5, take the usual
    // currency format. The constructor also builds the buttons' object names from this text, so a
    // new format renames them.
    if (amount == std::floor(amount)) return QStringLiteral("$") + QString::number(qint64(amount));
    return MathUtils::currencyFormat(amount);
}

AmountKeypadDialog::AmountKeypadDialog(const PageContext& context, const QString& title) : OverlayOf(context)
{
    setObjectName(QStringLiteral("AmountKeypadDialog"));
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(10);
    m_header = new DialogHeader(
        QStringLiteral("AmountKeypadDialog"), kHeader, [this] { finish(); }, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    auto* display = new QWidget(this);
    display->setObjectName(QStringLiteral("AmountKeypadDialogDisplay"));
    display->setFixedHeight(48);
    auto* displayRow = new QHBoxLayout(display);
    displayRow->setContentsMargins(12, 0, 12, 0);
    displayRow->setSpacing(0);
    m_amountTitle = new QLabel(display);
    m_amountTitle->setObjectName(QStringLiteral("AmountKeypadDialogAmountTitle"));
    m_amountTitle->setAlignment(Qt::AlignCenter);
    m_amount = new QLabel(display);
    m_amount->setObjectName(QStringLiteral("AmountKeypadDialogAmount"));
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setTextFormat(Qt::PlainText);
    displayRow->addWidget(m_amountTitle, 55);
    displayRow->addWidget(m_amount, 45);
    column->addWidget(display);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    auto* quick = new QVBoxLayout;
    quick->setSpacing(8);
    int index = 0;
    for (const double amount : getSuggestions()) {
        // Shows at most five buttons, should the list of suggestions ever grow.
        if (index == 5) break;
        SimpleButton::Options o;
        o.width = 100;
        o.height = 58;
        o.fontSize = 20;
        o.fontWeight = QFont::DemiBold;
        o.borderColor = theme.primary;
        o.borderRadius = 4;
        o.backgroundColor = kit::white;
        auto* button = new SimpleButton(
            suggestionLabel(amount), [this, amount] { setInput(amount); }, o, this);
        button->setObjectName(QStringLiteral("AmountKeypadDialogSuggestion_%1").arg(suggestionLabel(amount)));
        quick->addWidget(button);
        ++index;
    }
    quick->addStretch(1);
    row->addLayout(quick);
    auto* keypad =
        new Keypad([this] { deleteNumber(); }, [this](const QString& key) { inputNumber(key); }, 1.3, 8, this);
    row->addWidget(keypad, 1);
    column->addLayout(row);

    ButtonOptions confirm;
    confirm.height = 60;
    confirm.fontSize = 20;
    confirm.margin = QMargins(12, 0, 12, 0);
    // Answers in currency units, 2050 cents as 20.5; with nothing entered that is 0, which is not
    // held back.
    confirm.action = [this] { answer(m_cents / 100.0); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("AmountKeypadDialogConfirmButton"));
    column->addWidget(m_confirm);
    refresh();
}

QSize AmountKeypadDialog::sizeHint() const
{
    return sizeForWidth(400);
}

QString AmountKeypadDialog::amountText() const
{
    return MathUtils::currencyFormat(m_cents / 100.0);
}

void AmountKeypadDialog::setInput(double amount)
{
    // Taken to the cent as every amount is, so the keypad shows what the order holds.
    m_cents = Cents::fromAmount(amount);
    // Marks the amount as a suggestion to be typed over, not extended. After "$20" the keypad
    // holds 2000 cents, yet the next digit is appended to 0 and not to 2000; that key clears the
    // mark, and later digits extend what was typed.
    m_replace = true;
    refresh();
}

void AmountKeypadDialog::inputNumber(const QString& key)
{
    m_cents = cents_entry::append(m_replace ? 0 : m_cents, key, kMaxKeypadCents, cents_entry::Overflow::Clamp);
    m_replace = false;
    refresh();
}

void AmountKeypadDialog::deleteNumber()
{
    // Backspace on a fresh suggestion also starts from 0, so it drops the whole suggestion instead
    // of its last digit.
    m_cents = cents_entry::backspace(m_replace ? 0 : m_cents);
    m_replace = false;
    refresh();
}

void AmountKeypadDialog::refresh()
{
    m_amount->setText(amountText());
}

void AmountKeypadDialog::retranslate()
{
    // Both were created without text, so they stay blank until this has run.
    m_amountTitle->setText(text(QStringLiteral("amount")));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void AmountKeypadDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    setKind(this, "card");
    setKind(m_amountTitle, "amountTitle");
    setTextPixels(m_amountTitle, 18);
    setKind(m_amount, "amountValue");
    setTextPixels(m_amount, 20, QFont::DemiBold);
}
