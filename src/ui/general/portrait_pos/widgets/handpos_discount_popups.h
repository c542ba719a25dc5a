#pragma once

// The handheld's order discount and surcharge entry: a dialog with the store's named presets,
// an amount or percent mode, quick values and a keypad typing in cents from the right (a percent
// stops at 100). It answers a DiscountSurcharge; it sends nothing itself.

#include <optional>

#include <QList>
#include <QString>

#include <qcorotask.h>

#include "models/general/menu/catalogue_small_records.h"
#include "models/general/order/order_promotion_detail.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
struct VirtualNumberKey;

namespace handpos {

// A named preset of the store: its rate in percent (10 = 10 %) or as money.
struct RatePreset {
    QString name;
    double rate = 0;
    bool percent = false;
};

// The handheld's own number popup (the counter has another of that name).
class NumberInputPopup : public OverlayOf<DiscountSurcharge> {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QList<RatePreset> presets;
        std::optional<Suggestion> quick;
        QString resultName;  // "Order Discount", "Order Surcharge"
    };
    NumberInputPopup(const PageContext& context, Setup setup);

    bool amountMode() const { return m_amount; }
    qint64 cents() const { return m_cents; }  // the value in hundredths (of money or of a percent)
    QList<double> quickValues() const { return quickValues(m_setup.quick, m_amount); }
    QString valueText() const { return valueText(m_cents, m_amount); }

    void onKey(const VirtualNumberKey& key);
    void toggleMode();
    void choosePreset(int index);
    void chooseQuick(double value);
    DiscountSurcharge result() const;

    // The present ones among the five of that kind, in order.
    static QList<double> quickValues(const std::optional<Suggestion>& quick, bool amount);
    static QString valueText(qint64 cents, bool amount);
    static QString presetText(const RatePreset& preset);
    static QString quickText(double value, bool amount);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    Setup m_setup;
    bool m_amount = true;
    qint64 m_cents = 0;
    QLabel* m_value = nullptr;
    QWidget* m_quickColumn = nullptr;
    QVBoxLayout* m_quickList = nullptr;
    QAbstractButton* m_mode = nullptr;
};

}  // namespace handpos

// The order discount: the store's discount presets and suggestions, named "Order Discount".
struct HandposDiscountPopup {
    static handpos::NumberInputPopup* make(const PageContext& context);
    static QCoro::Task<std::optional<DiscountSurcharge>> show(PageContext context);
};

// The order surcharge: the store's surcharge presets and suggestions, named "Order Surcharge".
struct HandposSurchargePopup {
    static handpos::NumberInputPopup* make(const PageContext& context);
    static QCoro::Task<std::optional<DiscountSurcharge>> show(PageContext context);
};
