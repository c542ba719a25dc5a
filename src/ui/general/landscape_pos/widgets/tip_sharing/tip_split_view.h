#pragma once

// The layout the two tip-sharing dialogs share (the clock-out share and the tip-pool payout):
// a title, the number of recipients beside the tips declared, the recipients box with one row
// per recipient (a tap edits its amount) and an add button, what remains, and cancel and OK.
// The view holds no figures of its own: its dialog hands it the rows after every change.

#include <functional>

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class Button;
struct AppTheme;

// One recipient: the name at the left (bold for a pool), the amount as money at the right.
class TipSplitRow : public QAbstractButton {
    Q_OBJECT
public:
    TipSplitRow(QString name, double amount, bool bold, QWidget* parent);

    const QString& name() const { return m_name; }
    double amount() const { return m_amount; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    double m_amount;
    bool m_bold;
};

class TipSplitView : public QWidget {
    Q_OBJECT
public:
    struct Row {
        QString name;
        double amount = 0;
        bool bold = false;
    };
    struct Actions {
        std::function<void(int row)> edit;
        std::function<void()> add;
        std::function<void()> cancel;
        std::function<void()> ok;
    };

    // Child names start with `prefix` ("<prefix>Row_0", "<prefix>Ok", ...).
    TipSplitView(const QString& prefix, Actions actions, QWidget* parent);

    void setTitle(const QString& title);
    // Draws the figures again.
    void setRows(const QList<Row>& rows, double declared, double remaining);

    void retranslate();
    void applyTheme(const AppTheme& theme);

    static int designWidth();

private:
    QString m_prefix;
    Actions m_actions;
    QList<Row> m_rows;
    double m_declared = 0;
    double m_remaining = 0;
    QLabel* m_title;
    QLabel* m_count;
    QLabel* m_declaredLabel;
    QLabel* m_recipientsHeader;
    QLabel* m_amountHeader;
    QWidget* m_list;
    QVBoxLayout* m_listColumn;
    QLabel* m_remainingLabel;
    Button* m_add;
    Button* m_cancel;
    Button* m_ok;
};
