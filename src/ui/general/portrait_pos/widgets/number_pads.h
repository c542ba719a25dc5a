#pragma once

// Two number pads. Neither keeps any entered text: each key press goes to the owner, which decides
// what it does. The keys' object names keep their "Handpos" prefix: screen and road tests find the
// keys by them.
//
//   NumberPad         twelve rounded keys 1-9, "00", "0" and backspace; reports a
//                     VirtualNumberKey per press
//   ConfirmNumberPad  round keys filling the given height: 1-9, then an action key
//                     (backspace unless given), "0" and a labelled confirm key

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui/shared_widgets/input/number_keys.h"

class NumberKeyGrid;

struct NumberPadOptions {
    std::function<void(const VirtualNumberKey&)> onKey;
    double height = 0;  // outer size, layout pixels
    double width = 0;
    std::optional<double> labelSize;           // 35
    std::optional<double> iconSize;            // 35
    std::optional<QColor> keyColor;            // the theme's light primary
    std::optional<QColor> keyTextColor;        // the theme's dark primary
    std::optional<QColor> backspaceColor;      // the key colour
    std::optional<QColor> backspaceIconColor;  // the key text colour
};

class NumberPad : public QWidget {
    Q_OBJECT
public:
    using Options = NumberPadOptions;
    static constexpr int kGap = 4;

    explicit NumberPad(Options options, QWidget* parent = nullptr);

    // 1-9, "00", "0" (texts upper-cased), then the backspace action; made once per pad.
    static QList<VirtualNumberKey> genNumberPads();
    const QList<VirtualNumberKey>& keys() const { return m_keys; }
    // Key size for a pad of that outer size: three columns, four rows, gaps of 4.
    static QSizeF keySize(double width, double height);

    QSize sizeHint() const override;

private:
    Options m_options;
    QList<VirtualNumberKey> m_keys;
    NumberKeyGrid* m_grid = nullptr;
};

struct ConfirmNumberPadOptions {
    int padding = 0;  // kept free around the keys, inside the pad
    int height = 0;   // the pad's height; its width is what it is given
    std::function<void(const QString&)> onDigit;
    std::function<void()> onAction;
    // Shown on the bottom-left key instead of the backspace outline (a label or an icon); the
    // pad takes it.
    QWidget* actionContent = nullptr;
    std::function<void()> onConfirm;
    QString confirmLabel;
    bool dimmed = false;
};

class ConfirmNumberPad : public QWidget {
    Q_OBJECT
public:
    using Options = ConfirmNumberPadOptions;

    explicit ConfirmNumberPad(Options options, QWidget* parent = nullptr);

    // The key diameter for the room inside the padding; an unbounded side is given as none.
    static double resolveButtonSize(std::optional<double> width, std::optional<double> height);
    // The room between the three keys of a row (never below 0).
    static double rowGap(double width, double keySize);

    void setConfirmLabel(const QString& label);
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_options.dimmed; }
    double keySize() const { return m_keySize; }

    QSize sizeHint() const override { return {0, m_options.height}; }
    QSize minimumSizeHint() const override { return {0, m_options.height}; }

    // One round key.
    class NumberButton : public QAbstractButton {
    public:
        NumberButton(QWidget* parent);
        QString label;
        QPointer<QWidget> content;
        QString iconAsset;  // drawn when there is neither content nor label
        QColor iconColor;
        double iconSize = 0;
        double labelSize = 10;
        int labelWeight = 500;
        bool filled = false;
        QColor fillColor;
        QColor labelColor;
        bool outlined = false;
        bool dimmed = false;

    protected:
        void paintEvent(QPaintEvent* event) override;
        bool hitButton(const QPoint& pos) const override;
    };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutKeys();

    Options m_options;
    QList<NumberButton*> m_digits;
    NumberButton* m_action = nullptr;
    NumberButton* m_confirm = nullptr;
    double m_keySize = 0;
};
