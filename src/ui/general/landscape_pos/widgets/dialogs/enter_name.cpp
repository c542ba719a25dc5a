/*
 * Shows a dialog with one centred text field and a confirm button, and answers with the field's
 * text. Return in the field and a tap on the button take the same path to answer(). The
 * constructor builds the widgets without their texts; retranslate fills in the title and the
 * button from their keys.
 */
#include "ui/general/landscape_pos/widgets/dialogs/enter_name.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"

EnterName::EnterName(const PageContext& context, const QString& title, std::optional<QString> initialName)
    : OverlayOf(context), m_title(title)
{
    setObjectName(QStringLiteral("EnterNameDialog"));
    setDismissible(true);
    auto* column = cardColumn({0, 0, 0, 24}, 24);
    // Takes objectName(), so the name must be set before this line.
    m_header = new DialogHeader(objectName(), {50, 20, QFont::Normal, std::nullopt}, {}, this);
    column->addWidget(m_header);

    m_field = new QLineEdit(initialName.value_or(QString()), this);
    m_field->setObjectName(QStringLiteral("EnterNameTextInputField"));
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedSize(440, 56);
    setKind(m_field, "entryField");
    setTextSize(m_field, 20);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { answer(m_field->text()); });
    column->addWidget(m_field, 0, Qt::AlignHCenter);

    ButtonOptions confirm;
    confirm.width = 150;
    confirm.height = 60;
    confirm.fontSize = 20;
    confirm.textColor = kit::white;
    confirm.action = [this] { answer(m_field->text()); };
    m_confirm = new Button(confirm, this);
    m_confirm->setObjectName(QStringLiteral("EnterNameDialogConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
}

void EnterName::showEvent(QShowEvent* event)
{
    Overlay::showEvent(event);
    // After the first frame: the host gives the overlay itself the focus as it shows it.
    QTimer::singleShot(0, this, [this] { m_field->setFocus(); });
}

void EnterName::retranslate()
{
    // m_title holds the key, not the translated text, so each call can look it up afresh.
    m_header->setTitle(text(m_title));
    m_confirm->setLabel(text(QStringLiteral("confirm")));
}

void EnterName::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
