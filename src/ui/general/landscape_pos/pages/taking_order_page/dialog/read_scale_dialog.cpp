/*
 * Turns the scale's raw reading into a weight, a total and a status line, and answers with the
 * weight on Confirm. The constructor builds the widgets and then watches the reader; each status
 * passes through display(), which keeps the raw text and rewrites both labels. The static helpers
 * do the parsing and judging from their arguments alone, without touching the widgets.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/dialog/read_scale_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "extensions/plain_number.h"
#include "extensions/string_extension.h"
#include "providers/scale_reader.h"
#include "ui/general/landscape_pos/widgets/dialog_button_row.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "utils/math_utils.h"

double ReadScaleDialog::weightNumber(const std::optional<QString>& weight)
{
    bool ok = false;
    const double v = StringExtension::toNumericAndDecimal(weight.value_or(QStringLiteral("0"))).toDouble(&ok);
    return ok ? v : 0;
}

QString ReadScaleDialog::unitLetters(const std::optional<QString>& weight)
{
    return StringExtension::toAlpha(weight.value_or(QString()));
}

// The emptiness test has to stand before weight->: value_or turns a missing weight into an empty
// string, so the dereference is reached only when there is a value.
bool ReadScaleDialog::isStatusOk(const ScaleStatus& status, const QString& unit)
{
    return status.connected && status.message.value_or(QString()).isEmpty() &&
           !status.weight.value_or(QString()).isEmpty() && status.weight->contains(unit, Qt::CaseInsensitive);
}

// The cases mirror the conditions of isStatusOk, so the total appears exactly when that returns
// true; change the two together. For example, "1.250LB" with unit "lb" at 4 per unit passes every
// case and totals 1.25 * 4 = 5.
QString ReadScaleDialog::getStatusString(const ScaleStatus& status, const QString& unit, double pricePerUnit)
{
    const QString message = status.message.value_or(QString());
    // A message from a disconnected scale says more than the general text, so it wins when there
    // is one.
    if (!status.connected) return message.isEmpty() ? QStringLiteral("Not Connected") : message;
    if (!message.isEmpty()) return message;
    if (status.weight.value_or(QString()).isEmpty()) return QStringLiteral("Error");
    // The scale may write the unit in capitals ("LB" for "lb").
    if (!status.weight->contains(unit, Qt::CaseInsensitive)) return QStringLiteral("Check Units!");
    return QStringLiteral("Total: ") + MathUtils::currencyFormat(weightNumber(status.weight) * pricePerUnit);
}

QString ReadScaleDialog::weightText(const std::optional<QString>& weight)
{
    // The shortest decimal form, a whole number keeping its ".0": 1.25, 0.8, 2.0.
    return DoubleExtension::toPlainString(weightNumber(weight)) + QLatin1Char(' ') + unitLetters(weight);
}

ReadScaleDialog::ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit,
                                 const QString& unit)
    : ReadScaleDialog(context, title, pricePerUnit, unit, scaleReaderProvider)
{
}

ReadScaleDialog::ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit,
                                 const QString& unit, const NotifierProvider<ScaleReader>& reader)
    : OverlayOf(context), m_price(pricePerUnit), m_unit(unit)
{
    setObjectName(QStringLiteral("ReadScaleDialog"));
    setKind(this, "card");
    // The same size as sizeHint() returns; the two have to change together.
    setFixedSize(400, 300);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new DialogHeader(objectName(), {56, 20, QFont::DemiBold, std::nullopt}, {}, this);
    m_header->setTitle(title);
    column->addWidget(m_header);

    auto* body = new QVBoxLayout;
    const int pad = r(32);
    body->setContentsMargins(pad, pad, pad, pad);
    // The right side, price and unit, is fixed for the life of the dialog; the left side starts
    // empty and is filled by display().
    m_status =
        new LeftRightText(QString(), QStringLiteral("@ %1 /%2").arg(MathUtils::currencyFormat(pricePerUnit), unit),
                          TextStyle{16, QFont::Normal, kit::black}, {}, {}, Qt::AlignVCenter, {}, this);
    m_status->setObjectName(QStringLiteral("ReadScaleDialogStatus"));
    setTextSize(m_status->left(), 16);
    setTextSize(m_status->right(), 16);
    body->addWidget(m_status);
    body->addStretch(1);

    m_reading = new QLabel(this);
    m_reading->setObjectName(QStringLiteral("ReadScaleDialogWeight"));
    m_reading->setTextFormat(Qt::PlainText);
    m_reading->setAlignment(Qt::AlignCenter);
    m_reading->setMinimumHeight(48);
    setKind(m_reading, "scaleWeightBox");
    setTextSize(m_reading, 20);
    body->addWidget(m_reading);
    body->addStretch(1);

    DialogButtonRow buttons;
    buttons.cancelName = QStringLiteral("ReadScaleDialogCancel");
    buttons.confirmName = QStringLiteral("ReadScaleDialogConfirm");
    buttons.onCancel = [this] { finish(); };
    // The weight is parsed at the tap from the last status displayed, and m_ok is not consulted.
    buttons.onConfirm = [this] { answer(weightNumber(m_weight)); };
    buttons.height = 60;
    buttons.spacing = 4;
    buttons.margin = 0;
    body->addLayout(buttons.build(this));
    column->addLayout(body, 1);

    // Watching is what starts the scale; the dialog is its only watcher, so closing it closes the port.
    display(watch(reader, [this](const ScaleStatus& s) { display(s); }));
}

// Runs first from the constructor, with the value watch() returns, and then on each new status, so
// both labels must exist before the watch begins.
void ReadScaleDialog::display(const ScaleStatus& status)
{
    m_weight = status.weight;
    m_ok = isStatusOk(status, m_unit);
    m_status->left()->setText(getStatusString(status, m_unit, m_price));
    // Set for both outcomes, so the error look goes away once a good status follows a bad one.
    setKind(m_status->left(), m_ok ? "" : "errorText");
    m_reading->setText(weightText(status.weight));
}

QString ReadScaleDialog::statusText() const
{
    return m_status->left()->text();
}

QString ReadScaleDialog::weightShown() const
{
    return m_reading->text();
}

void ReadScaleDialog::applyTheme(const AppTheme& theme)
{
    m_header->applyTheme(theme.primary);
}
