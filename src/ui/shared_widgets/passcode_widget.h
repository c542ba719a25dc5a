#pragma once

// The staff passcode entry of every role's passcode dialog and of the kiosk's access-code
// dialog: a title, an obscured read-only field, a round-key pad (1-9, then blank, 0, backspace)
// and an enter button. It only collects digits; the dialog closes with the typed text, and the
// caller matches it.

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

#include "platform/ui_feedback.h"
#include "ui/shared_widgets/input/number_keys.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class FutureButton;

class PasscodeWidget : public QWidget {
    Q_OBJECT
public:
    // `onEnter` gets the typed text ("" when nothing was typed).
    explicit PasscodeWidget(std::function<void(const QString&)> onEnter, QWidget* parent = nullptr);

    // 1 2 3 / 4 5 6 / 7 8 9 / blank 0 backspace.
    static VirtualNumberKeyRows keyRows();

    const QString& typed() const { return m_text; }
    void press(const VirtualNumberKey& key);
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_text;
    std::function<void(const QString&)> m_onEnter;
    QLabel* m_title;
    QLineEdit* m_field;
    QLabel* m_enterLabel;
    FutureButton* m_enter;
};

// The dialog around it: the panel alone over the whole window (the handheld), or the panel in a
// rounded box 800 wide (1300 high in portrait) in the middle, or rising from the bottom for the
// payment question. Closes with the typed text; a tap outside the box, or the close icon of the
// whole-window panel, closes it with none.
class PasscodeDialog : public OverlayOf<QString> {
    Q_OBJECT
public:
    enum class Form { Panel, Box, BottomBox };

    PasscodeDialog(const PageContext& context, Form form);

    static Form formFor(PasscodeLayout layout) { return layout == PasscodeLayout::Handheld ? Form::Panel : Form::Box; }
    PasscodeWidget* panel() const { return m_panel; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form m_form;
    PasscodeWidget* m_panel;
};
