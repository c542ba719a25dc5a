#pragma once

#include <optional>

#include <QLineEdit>
#include <QString>

#include "ui/shell/overlay_of.h"

class QLabel;
class QVariantAnimation;
class DialogHeader;

// What the text entry dialog closes with: the text as typed (not trimmed, maybe empty) and the
// money field's amount (its starting value when there is no money field).
struct CustomItemEntry {
    QString name;
    double amount = 0;
};

// A money field of the mask "$ 1,234.50": the digits typed fill it from the right as cents.
class MoneyMaskField : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyMaskField(double start, QWidget* parent = nullptr);

    double amount() const;
    static QString maskText(qint64 cents);

private:
    void reread(const QString& typed);
    qint64 m_cents = 0;
};

// One line of text with a title and a label, and a money field beside it when a price of 0 or
// more is given. "confirm" closes with the entry; a tap outside closes with nothing. While a
// field has the focus (the on-screen keyboard is up) the dialog is lifted by 200.
class CustomItemView : public OverlayOf<CustomItemEntry> {
    Q_OBJECT
public:
    // `title` and `label` are translation keys; a title that is no key (an item's name) shows as it is.
    CustomItemView(const PageContext& context, const QString& title, const QString& label,
                   std::optional<QString> initialText = std::nullopt, std::optional<double> price = std::nullopt);

    static constexpr int kLift = 200;
    static constexpr int kLiftMs = 250;

    QLineEdit* nameField() const { return m_name; }
    MoneyMaskField* priceField() const { return m_price; }
    int lift() const { return m_lift; }
    QVariantAnimation* liftAnimation() const { return m_animation; }
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    void followFocus();

    QString m_titleKey;
    QString m_labelKey;
    DialogHeader* m_header;
    QLabel* m_label;
    QLineEdit* m_name;
    MoneyMaskField* m_price = nullptr;
    QWidget* m_body;
    QVariantAnimation* m_animation;
    double m_startAmount = 0;
    int m_lift = 0;
    bool m_focused = false;
};
