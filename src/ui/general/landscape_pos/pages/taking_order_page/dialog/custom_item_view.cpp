/*
 * Shows a small form for an item's name and, optionally, its price, and answers with both as one
 * OpenItem. The constructor builds the fields and the two buttons; confirming reads the fields at
 * that moment, while cancelling finishes without an answer. Whether a price is asked for is
 * settled once, by startAmount, and m_price being null records that for the confirm step.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/custom_item_view.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantMap>

#include "extensions/double_extension.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/keypad.h"
#include "ui/shared_widgets/notice_dialogs.h"

CustomItemView::CustomItemView(const PageContext& context, const QString& title, const QString& hint,
                               const QString& startText, std::optional<double> startAmount)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("CustomItemView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    m_header = new DialogHeader(objectName(), {56, 20, QFont::DemiBold, 32}, [this] { finish(); }, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(16, 0, 16, 0);
    fields->setSpacing(10);
    InputTextField::Options nameOptions;
    nameOptions.hint = hint;
    nameOptions.fontSize = 18;
    m_name = new InputTextField(nameOptions, this);
    m_name->setObjectName(QStringLiteral("CustomItemNameField"));
    m_name->setText(startText);
    m_name->setMinimumHeight(48);
    fields->addWidget(m_name);
    if (startAmount) {
        // Standard notation keeps exponent forms such as "1e5" out of the field. The range allows
        // 0 to 999999.99 with two decimals.
        auto* validator = new QDoubleValidator(0, 999999.99, 2, this);
        validator->setNotation(QDoubleValidator::StandardNotation);
        InputTextField::Options priceOptions;
        priceOptions.validator = validator;
        priceOptions.fontSize = 18;
        priceOptions.alignment = Qt::AlignRight;
        m_price = new InputTextField(priceOptions, this);
        m_price->setObjectName(QStringLiteral("CustomItemPriceField"));
        // Always two decimals, so a starting amount of 3.5 appears as "3.50".
        m_price->setText(QString::number(*startAmount, 'f', 2));
        m_price->setMinimumHeight(48);
        fields->addWidget(m_price);
    }
    column->addLayout(fields);

    DialogButtonRow buttons;
    buttons.cancelName = QStringLiteral("CustomItemCancelButton");
    buttons.confirmName = QStringLiteral("CustomItemConfirmButton");
    buttons.onCancel = [this] { finish(); };
    buttons.onConfirm = [this] {
        AddItemPrompts::OpenItem item{m_name->text().trimmed()};
        if (m_price) item.price = DoubleExtension::roundToPrecision(m_price->text().toDouble());
        answer(item);
    };
    column->addLayout(buttons.build(this));
}

void CustomItemView::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}
