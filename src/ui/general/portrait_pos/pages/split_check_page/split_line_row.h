#pragma once

// One order line (or one unit of it) as the split contents show it: a small leading tag, the
// line's name with its modifiers and combo parts under it, and an amount at the right.

#include <QFrame>
#include <QList>
#include <QString>

struct OrderComboDetail;
struct OrderDetail;
struct OrderModifierDetail;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class StoreSnapshot;

namespace splitrows {

// A row under the name: a modifier or a combo part (indent 1), a combo part's modifier (indent 2).
struct Option {
    QString text;
    int indent = 1;
    bool operator==(const Option&) const = default;
};

// The modifier's name, " x" and its quantity from 2.
QString modifierName(const StoreSnapshot* store, int language, const OrderModifierDetail& modifier);
// The part's item name, " (variant)" when it has one, " x" and its quantity from 2.
QString comboName(const StoreSnapshot* store, int language, const OrderComboDetail& part);
// The line's modifiers, then each combo part followed by its modifiers.
QList<Option> options(const StoreSnapshot* store, int language, const OrderDetail& line);
// Cents as the currency formatter shows money.
QString money(qint64 cents);
// The bar over a check in the primary colour: "Check " and its number at the left; `row`
// receives the bar's row for what goes after it, `name` its name label.
QWidget* checkBar(QWidget* parent, const QString& nameObject, const QString& number, double textSize, int height,
                  QHBoxLayout** row, QLabel** name = nullptr);
// The translated "delete" button of a check's bar.
QPushButton* deleteButton(QWidget* parent, const QString& objectName, double textSize, int height);
// A rule between lines is no dish: the contents leave it out.
bool isDish(const OrderDetail& line);

}  // namespace splitrows

class SplitLineRow : public QFrame {
    Q_OBJECT
public:
    SplitLineRow(const QString& name, const QList<splitrows::Option>& options, QWidget* parent = nullptr);

    // The tag before the name in the look `kind` (empty text: no tag).
    void setLeading(const QString& text, const char* kind);
    void setAmount(const QString& text);
    void setSelected(bool selected);
    // Rows that react to a tap show the pointing hand.
    void setTappable(bool tappable);

    QString leadingText() const;
    QString amountText() const;
    QString nameText() const;

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_leading;
    QLabel* m_name;
    QLabel* m_amount;
    bool m_tappable = false;
};
