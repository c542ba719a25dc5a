#pragma once

// Controls of the guest-facing roles: the party-size entry, the standard action button, the
// quit question of the settings pages and the product footer.

#include <functional>

#include <QAbstractButton>

#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
struct VirtualNumberKey;

// Closes with the digits typed ("" when none) on confirm, or "0" from the close button.
class EnterGuestNumber : public OverlayOf<QString> {
    Q_OBJECT
public:
    explicit EnterGuestNumber(const PageContext& context);

    QString entry() const;
    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void onKey(const VirtualNumberKey& key);

    QLabel* m_title;
    QLineEdit* m_entry;
    class Button* m_confirm;
};

struct PrimaryColorButtonOptions {
    int height = 50;
    int width = 280;
    double fontSize = 18;
    bool outlined = false;
    bool disabled = false;
};

class PrimaryColorButton : public QAbstractButton {
    Q_OBJECT
public:
    using Options = PrimaryColorButtonOptions;
    PrimaryColorButton(const QString& text, std::function<void()> onPressed, Options options = {},
                       QWidget* parent = nullptr);

    QSize sizeHint() const override { return {m_options.width, m_options.height}; }
    // Greyed out and deaf to taps while disabled.
    void setDisabledLook(bool disabled);
    bool disabledLook() const { return m_options.disabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
};

// Staff may quit the program from the settings pages of the guest-facing roles.
class ExitWarningView : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit ExitWarningView(const PageContext& context);

    QSize sizeHint() const override;
    // Ends the program; tests put a stand-in here.
    static std::function<void()>& quitAction();

protected:
    void retranslate() override;

private:
    QLabel* m_message;
    class Button* m_cancel;
    class Button* m_exit;
};

class PoweredByKORVESSA : public QWidget {
    Q_OBJECT
public:
    explicit PoweredByKORVESSA(QWidget* parent = nullptr);
};
