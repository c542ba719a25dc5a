/*
 * Shows one of three stacked areas under a title and message: the address with Retry and Edit, an
 * address field with Confirm, or a spinner. Two flags, m_retrying and m_editing, decide which one,
 * and showArea() turns them into the visible page, so code that changes a flag calls it
 * afterwards. A confirmed address is normalised, handed to the opener's callback and shown, but
 * confirming starts no retry. A retry runs the opener's coroutine; true closes the popup, while
 * false or an exception brings the buttons back with an error line.
 */
#include "ui/general/landscape_pos/widgets/retry_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/palette.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

// Design sizes: they go through w() and h() before any widget gets them.
constexpr int kWidth = 500;
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 60;
const QString kAddressLabel = QStringLiteral("IP Address");  // the same in every language

// Black on the white popup.
QLabel* plainLabel(const QString& name, QWidget* parent, double designPx, int weight = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    setTextLook(label, kit::black, designPx, weight);
    return label;
}

}  // namespace

// Trims the text, then takes one of two paths. Text of only digits and dots must be a full IPv4
// address, so "1.2.3" is refused and not tried as a host name. Any other text must be a host name
// whose every dot-separated label matches the pattern below, and it comes back with its letter
// case unchanged.
std::optional<QString> RetryPopup::serverAddressOf(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty() || address.size() > 253) return std::nullopt;
    // Digits and dots only: an IPv4 address, four decimal parts (a leading zero is not octal).
    static const QRegularExpression numeric(QStringLiteral("^[0-9.]+$"));
    if (numeric.match(address).hasMatch()) {
        const QStringList parts = address.split(QLatin1Char('.'));
        if (parts.size() != 4) return std::nullopt;
        QStringList plain;
        for (const QString& part : parts) {
            bool ok = false;
            const int value = part.toInt(&ok, 10);
            // toInt() alone would accept "0001", so the length is checked as well. An empty part,
            // as between two neighbouring dots, is refused, and so is 256.
            if (part.isEmpty() || part.size() > 3 || !ok || value > 255) return std::nullopt;
            // Writing the number back drops leading zeros: the part "010" is read in base 10 and
            // becomes "10".
            plain << QString::number(value);
        }
        return plain.join(QLatin1Char('.'));
    }
    // A label has 1 to 63 characters (1 + 61 + 1), with hyphens allowed only inside: "pos-1"
    // passes, "-pos" and "pos-" do not. An empty label fails too, so a name ending in a dot is
    // refused.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    for (const QString& part : address.split(QLatin1Char('.')))
        if (!label.match(part).hasMatch()) return std::nullopt;
    return address;
}

// Builds all three areas once; later changes only switch between them. The shown address is read
// from m_options, since the parameter has already been moved from, and this relies on m_options
// being declared before m_shownAddress.
RetryPopup::RetryPopup(const PageContext& context, RetryPopupOptions options)
    : OverlayOf(context), m_options(std::move(options)), m_shownAddress(m_options.address.value_or(QString()))
{
    setObjectName(QStringLiteral("RetryPopup"));
    setDismissible(false);
    setKind(this, "card8");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(24), h(24), w(24), h(24));
    column->setSpacing(h(16));
    m_title = plainLabel(QStringLiteral("RetryPopupTitle"), this, 25, QFont::Bold);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setText(m_options.title);
    m_message = plainLabel(QStringLiteral("RetryPopupMessage"), this, 25);
    m_message->setWordWrap(true);
    m_message->setText(m_options.message);
    column->addWidget(m_title);
    column->addWidget(m_message);

    // Makes the buttons of both areas in one size. They start as children of the popup and are
    // moved to their own area after creation, so that they show and hide with its page.
    const auto filled = [this](const QString& label, const QString& name, std::function<void()> action) {
        ButtonOptions o;
        o.label = label;
        o.width = w(kButtonWidth);
        o.height = h(kButtonHeight);
        o.fontSize = 19;
        o.action = std::move(action);
        auto* button = new Button(o, this);
        button->setObjectName(name);
        return button;
    };

    m_areas = new QStackedWidget(this);
    m_retryingArea = new QWidget(m_areas);
    auto* retryingLayout = new QHBoxLayout(m_retryingArea);
    retryingLayout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(m_retryingArea);
    box->setObjectName(QStringLiteral("RetryPopupBusyBox"));
    setKind(box, "busyBox");
    box->setFixedSize(w(kButtonWidth), h(kButtonHeight));
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_spinner = new Spinner(box, r(40));  // action: the retry runs
    m_spinner->setObjectName(QStringLiteral("RetryPopupSpinner"));
    m_spinner->setColor(kit::white);
    boxLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    retryingLayout->addWidget(box, 0, Qt::AlignCenter);
    m_areas->addWidget(m_retryingArea);

    m_editingArea = new QWidget(m_areas);
    auto* editing = new QVBoxLayout(m_editingArea);
    editing->setContentsMargins(0, 0, 0, 0);
    auto* fieldLabel = plainLabel(QStringLiteral("RetryPopupFieldLabel"), m_editingArea, 22);
    fieldLabel->setText(kAddressLabel);
    editing->addWidget(fieldLabel);
    m_field = new QLineEdit(m_editingArea);
    m_field->setObjectName(QStringLiteral("RetryPopupAddressField"));
    setKind(m_field, "underlinedField");
    setTextSize(m_field, 22);
    m_field->setText(m_options.address.value_or(QString()));
    connect(m_field, &QLineEdit::returnPressed, this, &RetryPopup::confirm);
    editing->addWidget(m_field);
    m_fieldError = plainLabel(QStringLiteral("RetryPopupAddressError"), m_editingArea, 18);
    // plainLabel() has made the text black; this second call gives it the error colour.
    setTextLook(m_fieldError, kit::failed);
    m_fieldError->setWordWrap(true);
    m_fieldError->hide();
    editing->addWidget(m_fieldError);
    // Created without a label: retranslate() fills it in.
    m_confirm = filled(QString(), QStringLiteral("RetryPopupConfirmButton"), [this] { confirm(); });
    m_confirm->setParent(m_editingArea);
    editing->addWidget(m_confirm, 0, Qt::AlignHCenter);
    m_areas->addWidget(m_editingArea);

    m_normalArea = new QWidget(m_areas);
    auto* normal = new QVBoxLayout(m_normalArea);
    normal->setContentsMargins(0, 0, 0, 0);
    auto* addressRow = new QHBoxLayout;
    auto* addressLabel = plainLabel(QStringLiteral("RetryPopupAddressLabel"), m_normalArea, 22);
    addressLabel->setText(kAddressLabel);
    addressRow->addWidget(addressLabel);
    m_address = plainLabel(QStringLiteral("RetryPopupAddress"), m_normalArea, 22);
    addressRow->addWidget(m_address, 1);
    normal->addLayout(addressRow);
    m_failedAgain = plainLabel(QStringLiteral("RetryPopupFailedAgain"), m_normalArea, 20);
    setTextLook(m_failedAgain, kit::failed);
    m_failedAgain->setWordWrap(true);
    m_failedAgain->hide();
    normal->addWidget(m_failedAgain);
    auto* buttons = new QHBoxLayout;
    m_retry = filled(m_options.retryText, QStringLiteral("RetryPopupRetryButton"), [this] { onRetry(); });
    m_edit = filled(m_options.editText, QStringLiteral("RetryPopupEditButton"), [this] { edit(); });
    m_retry->setParent(m_normalArea);
    m_edit->setParent(m_normalArea);
    buttons->addWidget(m_retry);
    buttons->addStretch(1);
    buttons->addWidget(m_edit);
    normal->addLayout(buttons);
    m_areas->addWidget(m_normalArea);
    column->addWidget(m_areas);
    // Both flags are still false, so the area with the address and the two buttons comes first.
    showArea();
}

// The width is fixed and the height follows from it: the message wraps, so a longer text needs
// more lines at the same width.
QSize RetryPopup::sizeHint() const
{
    const int width = w(kWidth);
    const int height = layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : layout()->sizeHint().height();
    return {width, height};
}

void RetryPopup::onRetry()
{
    // Presses in quick succession start one retry.
    Debouncer::run(QStringLiteral("retryFunction"), kRetryDebounceMs, this, [this] { startRetry(); });
}

void RetryPopup::startRetry()
{
    // The debounce covers quick presses only; this flag refuses a second retry for as long as the
    // first one runs.
    if (m_retrying || !m_options.retry) return;
    m_retrying = true;
    showArea();
    // Shared by both ways a retry can fail: a result of false and an exception.
    const auto failed = [this] {
        m_retrying = false;
        // The popup says it: the client's report of the same failure stays unsaid.
        FailedAlert::toldByDialog(this);
        m_failedAgain->setText(text(QStringLiteral("pos.retryPopup.failedAgain")));
        m_failedAgain->show();
        showArea();
    };
    // The closure holds its own copy of the retry function.
    run([retry = m_options.retry] { return retry(); },
        [this, failed](bool loaded) {
            // On success m_retrying stays true, so the spinner remains and no further retry can
            // start while the popup closes.
            if (loaded)
                answer(true);
            else
                failed();
        },
        [failed](const RunFailure&) { failed(); }, {.what = QStringLiteral("configuration retry")});
}

// Editing ends only through confirm() with a valid address. The page is switched first, so the
// field is on the visible page when it takes the focus.
void RetryPopup::edit()
{
    m_editing = true;
    showArea();
    m_field->setFocus();
}

// Reached from the Confirm button and from the Enter key in the field. Invalid text keeps the
// editing area open with an error and leaves both the shown address and the opener untouched.
void RetryPopup::confirm()
{
    const std::optional<QString> address = serverAddressOf(m_field->text());
    if (!address) {
        m_fieldError->setText(text(QStringLiteral("pos.retryPopup.invalidAddress")));
        m_fieldError->show();
        // The error line makes the area taller, so its height has to be set again.
        showArea();
        return;
    }
    m_fieldError->hide();
    // The field takes the normalised form, so the next edit starts from exactly what was handed
    // on.
    m_field->setText(*address);
    if (m_options.onAddressChanged) m_options.onAddressChanged(*address);
    m_shownAddress = *address;
    m_editing = false;
    showArea();
}

// Retrying takes precedence over editing, and editing over the normal area.
void RetryPopup::showArea()
{
    m_address->setText(m_shownAddress);
    QWidget* area = m_retrying ? m_retryingArea : m_editing ? m_editingArea : m_normalArea;
    m_areas->setCurrentWidget(area);
    // A stacked widget asks for the size of its largest page; the fixed height makes the popup
    // only as tall as the area in view.
    m_areas->setFixedHeight(area->sizeHint().height());
}

// Title, message and the Retry and Edit labels come from the opener as finished texts and are not
// touched here. The area is laid out again because a translated text can need another height.
void RetryPopup::retranslate()
{
    m_confirm->setLabel(text(QStringLiteral("pos.retryPopup.confirm")));
    if (m_fieldError->isVisible()) m_fieldError->setText(text(QStringLiteral("pos.retryPopup.invalidAddress")));
    // isHidden() tells whether the label itself was hidden, so its text is renewed even while
    // another area covers it.
    if (!m_failedAgain->isHidden()) m_failedAgain->setText(text(QStringLiteral("pos.retryPopup.failedAgain")));
    showArea();
}
