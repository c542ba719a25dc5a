#pragma once

// Dialogs that collect one value and close with it: a choice from a list (its position), a line
// of text, a money amount typed on a keypad (in currency units, typed in cents).

#include <optional>

#include <QList>
#include <QString>

#include "ui/shell/overlay_of.h"

class QAbstractButton;
class QLineEdit;
class QLabel;
class QVariantAnimation;
class Button;
class DialogHeader;
class SimpleButton;

class SelectionDialog : public OverlayOf<int> {
    Q_OBJECT
public:
    SelectionDialog(const PageContext& context, const QString& title, QStringList options);

    std::optional<int> selected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    void select(int index);

    QStringList m_options;
    std::optional<int> m_selected;
    DialogHeader* m_header;
    QList<QAbstractButton*> m_tiles;
    QWidget* m_list;
};

class TextInputDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString message;
        QString initial;
        QString hint;
        QString cancel = QStringLiteral("Cancel");
        QString confirm = QStringLiteral("Confirm");
    };
    TextInputDialog(const PageContext& context, Texts texts);

    QLineEdit* input() const { return m_input; }
    // How far the dialog is lifted for the on-screen keyboard now (0 or 200 at rest).
    int lift() const { return m_lift; }
    QSize sizeHint() const override { return {400, 300 + m_lift}; }

protected:
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFocus();

    DialogHeader* m_header;
    QWidget* m_body;
    QLabel* m_message;
    QLineEdit* m_input;
    QVariantAnimation* m_animation;
    int m_lift = 0;
    bool m_focused = false;
};

class AmountKeypadDialog : public OverlayOf<double> {
    Q_OBJECT
public:
    AmountKeypadDialog(const PageContext& context, const QString& title);

    static QList<double> getSuggestions();
    // The label of a quick amount: "$20" for whole amounts, else the money text.
    static QString suggestionLabel(double amount);

    qint64 cents() const { return m_cents; }
    QString amountText() const;

    void setInput(double amount);
    void inputNumber(const QString& key);
    void deleteNumber();

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void refresh();

    qint64 m_cents = 0;
    bool m_replace = true;
    DialogHeader* m_header;
    QLabel* m_amountTitle;
    QLabel* m_amount;
    Button* m_confirm;
};
