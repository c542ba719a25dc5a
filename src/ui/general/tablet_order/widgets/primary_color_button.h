#pragma once

// The standard action button of the guest-facing screens, painted in the primary colour.

#include <functional>

#include <QAbstractButton>

#include "ui/shared_widgets/buttons.h"

// A plain button's look in the primary colour with rounded corners: filled with white text, or
// outlined on white.
SimpleButtonOptions primaryButtonLook(bool outlined, double fontSize, int height);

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
