/*
 * Edits a customer's phone and extension and turns typing into a delayed look-up. A keystroke goes
 * first to the shared text, which updates the other fields, and then to a debounced write of the
 * phone number provider, whose watchers do the searching. Numbers set by the program or picked
 * from the drop-down reach the shared text too, but skip the provider.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_phone_input.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "utils/translator.h"

namespace {
}  // namespace

CustomerPhoneInput::CustomerPhoneInput(ProviderContainer& container, SharedText* phone, QWidget* parent)
    : QWidget(parent), m_container(container), m_shared(phone)
{
    setObjectName(QStringLiteral("CustomerPhoneInput"));
    QHBoxLayout* row = customerrow::start(this, &m_label);

    auto* phoneBox = new QWidget(this);
    auto* phoneRow = new QHBoxLayout(phoneBox);
    phoneRow->setContentsMargins(0, 0, 0, 0);
    phoneRow->setSpacing(0);
    m_phone = new FormattedLineEdit({phoneMask(QStringLiteral("xxx-xxx-xxxx")), allowOnly(QStringLiteral("[-, 0-9]"))},
                                    phoneBox);
    m_phone->setObjectName(QStringLiteral("CustomerPhoneInputField"));
    m_phone->setPlaceholderText(QStringLiteral("000-000-0000"));
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    customerrow::outline(m_phone);
    phoneRow->addWidget(m_phone, 1);
    m_menuButton = customerrow::addMenuButton(phoneBox, phoneRow, QStringLiteral("CustomerPhoneNumberMenu"),
                                              [this] { openMenu(); });
    row->addWidget(phoneBox, 1);

    m_extension = new FormattedLineEdit({allowOnly(QStringLiteral("[-, 0-9]"))}, this);
    m_extension->setObjectName(QStringLiteral("CustomerPhoneExtensionField"));
    m_extension->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    customerrow::outline(m_extension);
    row->addWidget(m_extension, 1);

    // The signal reports later changes only, so the text already shared is copied in first. The
    // shared text is optional, and its QPointer turns null if it is destroyed before this widget.
    if (m_shared) {
        m_phone->setValue(m_shared->text());
        connect(m_shared, &SharedText::changed, this, [this](const QString& text, QObject* source) {
            if (source != m_phone) m_phone->setValue(text);
        });
    }
    // The look-up hangs on textEdited, which Qt emits for the user's edits and not for setText.
    // Listening to textChanged instead would also start it for numbers the program fills in.
    connect(m_phone, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_shared) m_shared->set(text, m_phone);
        onPhoneChange(text);
    });
    retranslate();
}

// std::exchange returns the old flag, so only the first show takes the focus; hiding and showing
// the page again leaves it where it is.
void CustomerPhoneInput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus given while the page is still being built is lost: the digits a keyboard or a
    // caller-ID wedge types go to the phone field once it is on screen.
    if (std::exchange(m_focused, true)) return;
    m_phone->setFocus(Qt::OtherFocusReason);
}

// Dashes from the mask are not counted: "555-1" gives "5551", four characters, and is published,
// while "555" clears the provider. The text is captured by value because the lambda runs after
// this call has returned.
void CustomerPhoneInput::onPhoneChange(const QString& text)
{
    const QString digits = QString(text).remove(QLatin1Char('-'));
    Debouncer::run(kLookupTag, kLookupDelayMs, this, [this, digits] {
        auto holder = m_container.notifier(customerPhoneNumberProvider);
        if (digits.size() < 4)
            holder->clear();
        else
            holder->setState(digits);
    });
}

void CustomerPhoneInput::setPhoneNumbers(QList<PhoneNumber> numbers)
{
    m_numbers = std::move(numbers);
    m_menuButton->setVisible(m_numbers.size() >= 2);
}

bool CustomerPhoneInput::hasNumberMenu() const
{
    return m_numbers.size() >= 2;
}

// Gives one entry per stored number, even for an empty one, because the chosen position is used as
// an index into m_numbers. "5551234567" with extension "12" reads "5551234567x12".
QStringList CustomerPhoneInput::numberEntries() const
{
    QStringList out;
    for (const PhoneNumber& n : m_numbers) out << n.phone.value_or(QString()) + u'x' + n.extension.value_or(QString());
    return out;
}

// A position outside the list changes nothing. The phone field is set directly and then named as
// the source, since the handler of the shared text skips m_phone when the change came from it.
void CustomerPhoneInput::chooseNumber(int position)
{
    const PhoneNumber* n = chosenById(m_numbers, position);
    if (!n) return;
    const QString phone = n->phone.value_or(QString());
    m_phone->setValue(phone);
    if (m_shared) m_shared->set(phone, m_phone);
    m_extension->setValue(n->extension.value_or(QString()));
}

void CustomerPhoneInput::setPhone(const QString& text)
{
    m_phone->setValue(text);
    if (m_shared) m_shared->set(text, m_phone);
}

QString CustomerPhoneInput::extension() const
{
    return m_extension->text();
}
void CustomerPhoneInput::setExtension(const QString& text)
{
    m_extension->setValue(text);
}

void CustomerPhoneInput::openMenu()
{
    if (!hasNumberMenu()) return;
    runFor(this, askNumber());
}

// Without an answer from the menu, phone and extension stay as they were.
QCoro::Task<> CustomerPhoneInput::askNumber()
{
    auto* menu = new CustomerChoiceMenu(m_phone, numberEntries(), QStringLiteral("CustomerPhoneNumberEntry_"));
    auto asking = menu->ask();
    const auto chosen = co_await guardedBy(this, asking);
    if (chosen) chooseNumber(*chosen);
}

void CustomerPhoneInput::retranslate()
{
    m_label->setText(Translator::tr(QStringLiteral("customerInfo.phone")));
    m_extension->setPlaceholderText(Translator::tr(QStringLiteral("pos.customerPage.extension")));
}

void CustomerPhoneInput::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
