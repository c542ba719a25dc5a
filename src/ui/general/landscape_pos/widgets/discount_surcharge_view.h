#pragma once

// The dialog in which staff choose or type one discount or surcharge for the selected lines or
// the whole order. It applies nothing: it answers a `DiscountSurchargeChoice`
// that the caller applies, or nothing when dismissed.

#include <optional>

#include <QList>
#include <QString>

#include "constants/staff_permission.h"
#include "models/general/menu/catalogue_small_records.h"
#include "models/general/order/order.h"
#include "models/general/order/order_promotion_detail.h"
#include "models/general/setting/discount_setting.h"
#include "models/general/setting/surcharge_setting.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QVBoxLayout;
class Button;
class DialogHeader;
struct VirtualNumberKey;

// A ready-made discount or surcharge as the dialog offers it.
struct DiscountSurchargePreset {
    QString name;
    double rate = 0;
    bool percent = false;  // rate 12.5 is 12.5 %; else a money amount

    static DiscountSurchargePreset of(const DiscountSetting& setting);
    static DiscountSurchargePreset of(const SurchargeSetting& setting);
    template <class Setting>
    static QList<DiscountSurchargePreset> listOf(const QList<Setting>& settings)
    {
        QList<DiscountSurchargePreset> presets;
        for (const auto& s : settings) presets.append(of(s));
        return presets;
    }

    QString label() const;
    DiscountSurcharge result() const;
    // Whether the order already carries this preset among `rates` (records of type and rate).
    bool matches(const std::optional<QString>& recordType, const std::optional<double>& recordRate) const;
};

// How the value was chosen; the permission a caller asks for follows it.
enum class DiscountSurchargeKind { typed, quickValue, preset, employeeDiscount };

struct DiscountSurchargeChoice {
    DiscountSurcharge value;
    DiscountSurchargeKind kind = DiscountSurchargeKind::typed;
    QString mode;

    bool isDiscount() const;
    // The employee discount needs its own permission; other discounts and surcharges theirs.
    StaffPermission permission() const;

    bool operator==(const DiscountSurchargeChoice&) const = default;
};
Q_DECLARE_METATYPE(DiscountSurchargeChoice)

class DiscountSurchargeView : public OverlayOf<DiscountSurchargeChoice> {
    Q_OBJECT
public:
    enum class EntryType { amount, percent };

    // `order`: the order the caller is editing, whose records mark the presets it already carries.
    DiscountSurchargeView(const PageContext& context, const Suggestion& suggestion,
                          QList<DiscountSurchargePreset> presets, const QString& mode,
                          std::optional<Order> order = std::nullopt);

    // The name of typed entries and quick values in a mode.
    static QString entryName(const QString& mode);

    EntryType entryType() const { return m_type; }
    qint64 entryCents() const { return m_cents; }
    QString entryText() const;
    bool isHandheld() const { return m_handheld; }
    bool isHighlighted(const DiscountSurchargePreset& preset) const;

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void onKey(const VirtualNumberKey& key);
    void switchType();
    void showQuickValues();
    void choose(DiscountSurcharge value, DiscountSurchargeKind kind);
    Button* presetButton(const DiscountSurchargePreset& preset, QWidget* parent);
    QWidget* presetColumn(QWidget* body);
    QWidget* entryRow(QWidget* body);
    Button* confirmButton();
    void refreshEntry();

    QString m_mode;
    QList<DiscountSurchargePreset> m_presets;
    std::optional<Order> m_order;
    QList<std::optional<double>> m_quickAmounts;
    QList<std::optional<double>> m_quickPercents;
    bool m_handheld = false;
    EntryType m_type = EntryType::amount;
    qint64 m_cents = 0;

    DialogHeader* m_header = nullptr;
    QLabel* m_typeLabel = nullptr;
    QLabel* m_typeArrow = nullptr;
    QLabel* m_entry = nullptr;
    QWidget* m_typeSwitch = nullptr;
    QWidget* m_entryRow = nullptr;
    QVBoxLayout* m_quickColumn = nullptr;
    QWidget* m_quickBox = nullptr;
    Button* m_confirm = nullptr;
    QList<Button*> m_presetButtons;
};
