#include "ui/general/portrait_pos/widgets/number_input_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "constants/role.h"
#include "local_storage/local_storage.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/cents_entry.h"
#include "utils/translator.h"

namespace {

constexpr qint64 kMaxCents = 99999999999999;  // 12 digits before the point
const QString kPrefix = QStringLiteral("$ ");

}  // namespace

NumberInputView::NumberInputView(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("NumberInputView"));
    const bool pos = roleFromMode(LocalStorage::posMode()) == Role::Pos;
    const AppTheme& theme = currentTheme();
    const int margin = qRound(kit::spf(40));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(qRound(kit::hf(20)));
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("NumberInputViewTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setText(Translator::tr(QStringLiteral("enterNewPrice")));
    setTextSize(title, 50, QFont::Bold);
    setTextColour(title, theme.primaryDark);
    column->addWidget(title);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("NumberInputViewField"));
    m_field->setReadOnly(true);  // the keys below are the only input
    m_field->setAlignment(Qt::AlignCenter);
    setKind(m_field, "hhField");
    setTextSize(m_field, 60);
    setTextColour(m_field, theme.textSelection);
    m_field->setText(shownText());
    column->addWidget(m_field);
    NumberPadOptions pad;
    pad.onKey = [this](const VirtualNumberKey& key) { onKey(key); };
    pad.height = kit::hf(pos ? 850 : 650);
    pad.width = kit::screenSize().width() - 2 * margin;
    pad.labelSize = pos ? 30 : 20;
    column->addWidget(new NumberPad(pad, this));
    column->addSpacing(qRound(kit::hf(40)));
    SimpleButtonOptions confirm;
    confirm.backgroundColor = theme.primaryDark;
    confirm.borderColor = theme.primaryDark;
    confirm.borderRadius = 8;
    confirm.foregroundColor = kit::white;
    confirm.fontSize = 50;
    confirm.width = qRound(kit::screenSize().width() - kit::wf(200));
    confirm.height = qRound(kit::hf(120));
    auto* ok = new SimpleButton(
        Translator::tr(QStringLiteral("confirm")), [this] { answer(double(m_cents) / 100.0); }, confirm, this);
    ok->setObjectName(QStringLiteral("NumberInputViewConfirm"));
    column->addWidget(ok, 0, Qt::AlignHCenter);
}

QString NumberInputView::shownText() const
{
    return cents_entry::moneyText(m_cents, kPrefix);
}

void NumberInputView::onKey(const VirtualNumberKey& key)
{
    if (key.keyType == VirtualNumberKeyType::string && key.text)
        m_cents = cents_entry::append(m_cents, *key.text, kMaxCents, cents_entry::Overflow::Ignore);
    else if (key.keyType == VirtualNumberKeyType::action && key.actionResponse == VirtualNumberKeyAction::backspace)
        m_cents = cents_entry::backspace(m_cents);
    m_field->setText(shownText());
}
