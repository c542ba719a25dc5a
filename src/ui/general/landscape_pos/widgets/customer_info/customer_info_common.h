#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// What the customer screens of the counter POS share: the shared text value of the phone, the
// drop-down of choices under a field, the texts of a customer tile and the reading of an address
// suggestion.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "models/general/customer/customer.h"
#include "models/record.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"

class Button;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class GlyphButton;

// One text shown by several fields (the search box and the phone field): each field shows every
// change, and only the field the user typed in reports it as typing.
class SharedText : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    const QString& text() const { return m_text; }
    // `source` is the field that made the change (none: the program).
    void set(const QString& text, QObject* source = nullptr);

signals:
    void changed(const QString& text, QObject* source);

private:
    QString m_text;
};

// A list of entries under a field; answers the chosen entry's position.
class CustomerChoiceMenu : public OverlayOf<int, AnchoredDropdown> {
    Q_OBJECT
public:
    CustomerChoiceMenu(QWidget* field, const QStringList& entries, const QString& entryPrefix);
    QSize sizeHint() const override;

private:
    int m_rows;
};

// The record a menu entry stands for: the first with the id of the one at `position`, as the
// menus answer for a record's id; none outside the list.
template <class T>
const T* chosenById(const QList<T>& records, int position)
{
    if (position < 0 || position >= records.size()) return nullptr;
    for (const T& record : records)
        if (record.id == records[position].id) return &record;
    return nullptr;
}

namespace customerrow {
// A row of the customer-info page on `owner`: the layout, with the 200-wide caption first.
QHBoxLayout* start(QWidget* owner, QLabel** caption);
// The look every field of the rows has: outlined, 50 high.
void outline(QLineEdit* field);
// The drop-down button after a field in its box that opens the saved entries; hidden until there
// are some.
GlyphButton* addMenuButton(QWidget* box, QHBoxLayout* boxRow, const QString& name, std::function<void()> open);
}  // namespace customerrow

namespace customertext {

// The customer's first phone as "###-###-####" (the rest after the second dash); empty without
// phones. A phone shorter than six characters: empty, or as stored with `shortAsStored`.
QString phoneLine(const Customer& customer, bool shortAsStored = false);
// The customer's main address on one line (see the tile rules): the only address with index 0,
// else the first.
QString addressLine(const Customer& customer);
// "fName lName".
QString nameLine(const Customer& customer);

// The fields an address suggestion fills: street always, zip always (maybe empty); city and state
// only where the description has them.
struct SuggestionFill {
    QString street;
    std::optional<QString> city;
    std::optional<QString> state;
    QString zip;
    bool operator==(const SuggestionFill&) const = default;
};
SuggestionFill fillFromSuggestion(const Json& prediction);

}  // namespace customertext

// The head of a customer form: its title, "New Customer" and the scan button
// ("<prefix>NewCustomerButton", "<prefix>ScanButton").
struct CustomerFormHeader {
    QHBoxLayout* layout;
    QLabel* title;
    Button* newCustomer;
};
CustomerFormHeader customerFormHeader(QWidget* parent, const QString& prefix, std::function<void()> onNew,
                                      std::function<void()> onScan);

// An on/off switch painted in the theme's primary colour.
class CustomerSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit CustomerSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
