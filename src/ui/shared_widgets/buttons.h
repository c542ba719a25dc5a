#pragma once

// The buttons every role shares. Each is drawn from its options and reports only its action.
// Colours left unset follow the role's theme (read when painting, so a theme change shows at
// the next repaint); lengths are design units, scaled where the options say so.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QMargins>
#include <QPointer>

#include <qcorotask.h>

#include "ui/kit/palette.h"

class QBoxLayout;
class Spinner;

struct ButtonOptions {
    std::optional<int> width;
    std::optional<int> height;
    QWidget* child = nullptr;  // shown instead of the label
    QString label;
    double fontSize = 30;
    QFont::Weight fontWeight = QFont::Normal;
    QColor textColor = kit::white;
    std::function<void()> action;  // none: drawn disabled, ignores taps
    std::optional<QColor> color;   // theme primary
    double radius = 8;
    std::optional<QColor> borderColor;  // theme primary
    bool borderless = false;
    QMargins margin;
    double padding = 2;  // scaled, on all four sides
    QString badge;
};

// The corner badge's ribbon: a triangle over the top-end corner of `box`, filled with `color`;
// gives the square at that corner where the badge's mark goes.
QRectF paintCornerRibbon(class QPainter& painter, const QRectF& box, const QColor& color);

// The raised, rounded command button, optionally with a corner badge.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    using Options = ButtonOptions;

    explicit Button(Options options, QWidget* parent = nullptr);

    void setAction(std::function<void()> action);
    void setLabel(const QString& label);
    void setBadge(const QString& badge);
    // The fill (none: the theme's primary colour).
    void setColor(std::optional<QColor> color);
    const Options& options() const { return m_options; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect face() const;
    Options m_options;
};

struct SimpleButtonOptions {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> borderColor;  // an outlined shape; none: square corners, no outline
    double borderRadius = 0;
    QString fontFamily;
    double fontSize = 16;
    QFont::Weight fontWeight = QFont::Normal;
    std::optional<QColor> foregroundColor;  // theme primary
    std::optional<int> width;
    std::optional<int> height;
    bool isEnabled = true;
    QMargins margin;
    QMargins padding;
    Qt::Alignment textAlign = Qt::AlignCenter;
};

// A flat text button with an enabled flag.
class SimpleButton : public QAbstractButton {
    Q_OBJECT
public:
    using Options = SimpleButtonOptions;

    SimpleButton(const QString& label, std::function<void()> action, Options options = {}, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {10, 10}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
    std::function<void()> m_action;
};

struct StackedButtonOptions {
    std::function<void()> action;
    Qt::Orientation direction = Qt::Vertical;
    std::optional<QColor> foregroundColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> hoverColor;
    std::optional<int> width;
    std::optional<int> height;
    double borderRadius = 1;
    std::optional<QColor> borderColor;  // a line 1 wide of theme primary
    double borderWidth = 1;
    QMargins padding;
    QMargins margin;
    int spacing = 0;
};

// A flat button whose content is a row or column of controls inside a bordered box.
class StackedButton : public QAbstractButton {
    Q_OBJECT
public:
    using Options = StackedButtonOptions;

    explicit StackedButton(Options options, QWidget* parent = nullptr);

    // The content, laid out in the button's direction, centred.
    void addContent(QWidget* widget);
    QBoxLayout* contentLayout() const { return m_layout; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
    QBoxLayout* m_layout;
};

struct KORIconTextButtonIcon {
    std::optional<QColor> backgroundColor;
    std::optional<QColor> borderColor;
    double borderRadius = 1;
    std::optional<Qt::Orientation> direction;  // none: icon over caption, no gap
    QFont::Weight fontWeight = QFont::Normal;
    std::optional<QColor> foregroundColor;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QColor> hoverColor;
    std::optional<QColor> iconColor;
    double iconFontSize = 30;
    QString iconPath;  // an SVG asset ("icons/refresh.svg")
    bool isEnabled = true;
    bool isSVGIcon = false;
    QMargins margin;
    QMargins padding;
    bool showXIcon = false;
    int spacing = 0;
    QString text;
    std::optional<QColor> textColor;
    double textFontSize = 12;
};

// An icon (a `KorIcons` glyph or an SVG asset) with an optional caption, with a disabled look.
class KORIconTextButton : public StackedButton {
    Q_OBJECT
public:
    using Icon = KORIconTextButtonIcon;

    KORIconTextButton(int codePoint, std::function<void()> action, Icon icon = {}, QWidget* parent = nullptr);

    // The colour the icon is drawn in, from the options and the enabled state.
    static QColor iconColorFor(const Icon& icon, bool svg);
    // The icon as the button shows it (with the cross over its corner when asked), and the box's
    // options: for a button that paints the same look itself.
    static QPixmap picture(int codePoint, const Icon& icon);
    static QFont captionFont(const Icon& icon);
    static StackedButton::Options stackedOptions(const Icon& icon, std::function<void()> action);
};

struct FutureButtonOptions {
    QWidget* child = nullptr;
    QString label;
    std::optional<int> height;
    double padding = 0;
    std::optional<QColor> color;
    double radius = 8;
    std::function<QCoro::Task<>()> action;
};

// A filled button that runs an asynchronous action and shows a spinner while it runs; taps while
// it runs are ignored.
class FutureButton : public QAbstractButton {
    Q_OBJECT
public:
    using Options = FutureButtonOptions;

    explicit FutureButton(Options options, QWidget* parent = nullptr);

    bool isBusy() const { return m_busy; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void runAction();
    Options m_options;
    bool m_busy = false;
    Spinner* m_spinner;
};
