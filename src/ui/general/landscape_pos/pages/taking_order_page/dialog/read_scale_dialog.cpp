#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "providers/scale_reader.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

std::optional<double> ReadScaleDialog::weightOf(const std::optional<QString>& reading)
{
    if (!reading) return std::nullopt;
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    const auto match = number.match(*reading);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = match.captured(0).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

ReadScaleDialog::ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit,
                                 const QString& unit, const QString& cancelText, const QString& confirmText)
    : OverlayOf(context), m_price(pricePerUnit), m_unit(unit)
{
    setObjectName(QStringLiteral("ReadScaleDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(10);
    m_header = new DialogHeader(objectName(), {56, 20, QFont::DemiBold, std::nullopt}, {}, this);
    m_header->setTitle(title);
    column->addWidget(m_header);
    auto label = [&](const QString& name, int size) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(size);
        l->setFont(f);
        column->addWidget(l);
        return l;
    };
    m_reading = label(QStringLiteral("ReadScaleDialogWeight"), 36);
    m_status = label(QStringLiteral("ReadScaleDialogStatus"), 16);
    m_total = label(QStringLiteral("ReadScaleDialogTotal"), 20);

    DialogButtonRow buttons;
    buttons.cancelText = cancelText;
    buttons.confirmText = confirmText;
    buttons.cancelName = QStringLiteral("ReadScaleDialogCancel");
    buttons.confirmName = QStringLiteral("ReadScaleDialogConfirm");
    buttons.onCancel = [this] { finish(); };
    buttons.onConfirm = [this] {
        if (m_weight) answer(*m_weight);
    };
    column->addLayout(buttons.build(this));

    display(watch(scaleReaderProvider, [this](const ScaleStatus& status) { display(status); }));
}

void ReadScaleDialog::display(const ScaleStatus& status)
{
    m_weight = weightOf(status.weight);
    m_reading->setText(m_weight ? QString::number(*m_weight, 'f', 2) + QLatin1Char(' ') + m_unit : QStringLiteral("--"));
    m_status->setText(status.message.value_or(status.connected ? QString() : QStringLiteral("Scale not connected")));
    m_total->setText(MathUtils::currencyFormat(m_weight.value_or(0) * m_price));
}

void ReadScaleDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
    paintDialogWhite(this);
}
