#pragma once

// The single-choice dialogs of the counter POS: a header bar, a scrolling column of large
// buttons of which one is chosen (drawn in the primary colour), and a confirm button. The
// dialogs that share it differ in what they list and what their confirm button does.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

#include "ui/kit/overlay.h"

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class Button;
class DialogHeader;

class ChoiceListView : public Overlay {
    Q_OBJECT
public:
    struct Look {
        QString name;        // the dialog's object name
        QString titleKey;    // a translation key
        QString confirmKey;  // a translation key, or a fixed text that is none
        QString listName;
        QString confirmName;
        int width = 500;
        int minListHeight = 400;
        int maxListHeight = 400;
        int buttonHeight = 50;
        bool fullWidthConfirm = false;
    };

    ChoiceListView(const PageContext& context, Look look);

    // One button per label, named by `buttonName` (its position given); the choice is dropped.
    void setChoices(const QStringList& labels, const std::function<QString(int)>& buttonName);
    // The chosen position; none until a button is tapped.
    std::optional<int> chosen() const { return m_chosen; }
    void choose(int index);
    QList<QAbstractButton*> choiceButtons() const { return m_buttons; }

    QSize sizeHint() const override { return sizeForWidth(m_look.width); }

protected:
    // What the confirm button does.
    virtual void confirm() = 0;
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Look m_look;
    std::optional<int> m_chosen;
    DialogHeader* m_header;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QVBoxLayout* m_rows;
    QList<QAbstractButton*> m_buttons;
    Button* m_confirm;
};
