#pragma once

#include <optional>

#include <QString>

#include "ui/shell/overlay_of.h"

class QLabel;
class DialogHeader;
struct ScaleStatus;

// The weighing scale's live reading with its status and the total at the price per unit.
// "Confirm" closes with the weight read (a double); cancelling closes with nothing. Watching
// the scale reader keeps the port open while the dialog is shown.
class ReadScaleDialog : public OverlayOf<double> {
    Q_OBJECT
public:
    ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit, const QString& unit,
                    const QString& cancelText, const QString& confirmText);

    // The number in a reading as the scale sends it ("  1.25 lb"); none without one.
    static std::optional<double> weightOf(const std::optional<QString>& reading);
    std::optional<double> weight() const { return m_weight; }

    QSize sizeHint() const override { return sizeForWidth(460); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void display(const ScaleStatus& status);

    double m_price;
    QString m_unit;
    std::optional<double> m_weight;
    DialogHeader* m_header;
    QLabel* m_reading;
    QLabel* m_status;
    QLabel* m_total;
};
