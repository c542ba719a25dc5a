#pragma once

#include <optional>

#include <QString>

#include "platform/provider/provider.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class DialogHeader;
class LeftRightText;
class ScaleReader;
struct ScaleStatus;

// The weighing scale's live reading: a status line with the price per unit, the weight with the
// scale's unit letters, "Cancel" (nothing) and "Confirm" (the number read; 0 before any reading),
// which stays enabled whatever the status says. Watching the scale reader keeps its port open
// while the dialog is shown.
class ReadScaleDialog : public OverlayOf<double> {
    Q_OBJECT
public:
    ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit, const QString& unit);
    // The same on another reader (a test's fake port).
    ReadScaleDialog(const PageContext& context, const QString& title, double pricePerUnit, const QString& unit,
                    const NotifierProvider<ScaleReader>& reader);

    // The number of a reading: its digits and points read as a real; 0 without one.
    static double weightNumber(const std::optional<QString>& weight);
    // The letters of a reading ("LB" of "  1.250LB").
    static QString unitLetters(const std::optional<QString>& weight);
    // Connected, no message, a reading, and the reading names the unit (in any case).
    static bool isStatusOk(const ScaleStatus& status, const QString& unit);
    // The status line: the problem, or "Total: " and the money of the weight at the price.
    static QString getStatusString(const ScaleStatus& status, const QString& unit, double pricePerUnit);
    // The weight box: "1.25 LB", "0.0 " with no reading.
    static QString weightText(const std::optional<QString>& weight);

    QString statusText() const;
    bool statusShownOk() const { return m_ok; }
    QString weightShown() const;

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void display(const ScaleStatus& status);

    double m_price;
    QString m_unit;
    std::optional<QString> m_weight;
    bool m_ok = false;
    DialogHeader* m_header;
    LeftRightText* m_status;
    QLabel* m_reading;
};
