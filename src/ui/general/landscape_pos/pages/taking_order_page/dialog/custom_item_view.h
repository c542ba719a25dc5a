#pragma once

#include <optional>

#include <QString>

#include "services/flows/add_item_flow.h"
#include "ui/shell/overlay_of.h"

class QLineEdit;
class DialogHeader;

// An open item's name and, when a starting amount is given, its price. "Confirm" closes with
// the trimmed name and the price (0 without a price field); "Cancel" or the close icon with nothing.
class CustomItemView : public OverlayOf<AddItemPrompts::OpenItem> {
    Q_OBJECT
public:
    CustomItemView(const PageContext& context, const QString& title, const QString& hint, const QString& startText,
                   std::optional<double> startAmount);

    QLineEdit* nameField() const { return m_name; }
    QLineEdit* priceField() const { return m_price; }
    QSize sizeHint() const override { return sizeForWidth(460); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    DialogHeader* m_header;
    QLineEdit* m_name;
    QLineEdit* m_price = nullptr;
};
