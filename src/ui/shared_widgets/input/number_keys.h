#pragma once

// The keys of the touch roles' number pads. A pad holds no entered text: every press hands the
// owner a `VirtualNumberKey` (or, for a digit key, its text), and the owner edits its own text.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>

#include "ui/kit/palette.h"

enum class VirtualNumberKeyType { string, action };
enum class VirtualNumberKeyAction { backspace, enter };

struct VirtualNumberKey {
    std::optional<QString> text;
    std::optional<VirtualNumberKeyType> keyType;
    std::optional<VirtualNumberKeyAction> actionResponse;

    static VirtualNumberKey digit(const QString& text) { return {text, VirtualNumberKeyType::string, std::nullopt}; }
    static VirtualNumberKey action(VirtualNumberKeyAction a) { return {std::nullopt, VirtualNumberKeyType::action, a}; }
    static VirtualNumberKey blank() { return {}; }
    bool isBlank() const { return !keyType && !actionResponse; }

    bool operator==(const VirtualNumberKey&) const = default;
};
using VirtualNumberKeyRows = QList<QList<VirtualNumberKey>>;

struct PinpadNumberOptions {
    double radius = 8;
    std::optional<double> fontSize;  // 70 sp
    QColor textColor = kit::white;
    std::optional<QColor> backgroundColor;  // theme primary
    std::optional<QColor> borderColor;      // none: no border
    int padding = 0;
};

struct BackSpaceButtonOptions;

// How the pad keys below are drawn, for them and for a pad that paints its keys itself. A key's
// picture is `size` big with its face `padding` inside; pictures are shared by every key of the
// same look, size and state: drawn once, then copied. A pad's large digits are drawn as
// outlines, too slow to draw on every paint of every pad.
namespace padkeys {
QPixmap digit(const QString& text, const PinpadNumberOptions& options, const QFont& base, QSize size, int padding,
              bool down, qreal ratio);
QPixmap backspace(const BackSpaceButtonOptions& options, QSize size, int padding, bool down, qreal ratio);
}  // namespace padkeys

// A raised key of a shape painted from its options; the face fills the key inside the padding.
class PadKey : public QAbstractButton {
    Q_OBJECT
public:
    PadKey(int height, int width, int padding, QWidget* parent);
    QSize sizeHint() const override { return m_size; }

protected:
    int padding() const { return m_padding; }
    QRect face() const { return rect().marginsRemoved({m_padding, m_padding, m_padding, m_padding}); }

private:
    QSize m_size;
    int m_padding;
};

// One digit key; "PinpadNumber-<text>". Hands its press callback the key's text.
class PinpadNumber : public PadKey {
    Q_OBJECT
public:
    using Options = PinpadNumberOptions;
    PinpadNumber(VirtualNumberKey key, std::function<void(const QString&)> onPressed, int height, int width,
                 Options options = {}, QWidget* parent = nullptr);

    const Options& options() const { return m_options; }
    QColor background() const;
    void setLook(Options options);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VirtualNumberKey m_key;
    Options m_options;
};

struct BackSpaceButtonOptions {
    int iconSize = 30;
    std::optional<QColor> backgroundColor;  // theme primary
    std::optional<QColor> borderColor;
    QColor iconColor = kit::white;
    int padding = 0;
    bool filledIcon = false;  // the outlined icon unless set
};

class BackSpaceButton : public PadKey {
    Q_OBJECT
public:
    using Options = BackSpaceButtonOptions;
    BackSpaceButton(std::function<void(const VirtualNumberKey&)> onPressed, int height, int width, Options options,
                    QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options m_options;
};

class EnterButton : public PadKey {
    Q_OBJECT
public:
    EnterButton(std::function<void(const VirtualNumberKey&)> onPressed, int height, int width, int iconSize,
                int padding = 0, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_iconSize;
};

struct NumberKeyGridLook {
    int keyHeight = 100;
    int keyWidth = 100;
    int spacing = 0;
    PinpadNumberOptions digit;
    BackSpaceButtonOptions backspace;
    int enterIconSize = 30;
};

// A pad drawn from rows of keys: digits as `PinpadNumber`, backspace and enter keys, blanks as
// empty room of one key. Every press goes to `onKey`.
class NumberKeyGrid : public QWidget {
    Q_OBJECT
public:
    using Look = NumberKeyGridLook;
    NumberKeyGrid(const VirtualNumberKeyRows& rows, std::function<void(const VirtualNumberKey&)> onKey, Look look,
                  QWidget* parent = nullptr);

    // The money pad: 1-9, then "00", 0 and backspace.
    static VirtualNumberKeyRows moneyRows();
    // Square keys in the primary colour on its light tint; `textSize` is also the icon size.
    static Look tintedLook(int keySize, double textSize, const QColor& primary, const QColor& primaryLight);
};

// The kiosk pad: digits 1-9 and 0 between two blank cells, and a backspace key on the right.
class NumberKeyPad : public QWidget {
    Q_OBJECT
public:
    explicit NumberKeyPad(std::function<void(const VirtualNumberKey&)> onKey, QWidget* parent = nullptr);

    static VirtualNumberKeyRows rows();

protected:
    void paintEvent(QPaintEvent* event) override;
};
