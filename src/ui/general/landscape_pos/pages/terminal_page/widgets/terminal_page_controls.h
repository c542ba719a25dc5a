#pragma once

// The form rows every terminal settings tab is made of: a title on the left and a box in the
// theme's light colour with a primary outline on the right, and the two half-width columns the
// rows go in.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>

#include <qcorotask.h>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class GlyphButton;

namespace terminalpage {
// Design widths: a row's title takes 30 % of the half screen, its box 65 %.
int titleWidth();
int boxWidth();
int rowHeight();
}  // namespace terminalpage

// A row: the title and whatever box the control puts beside it.
class TerminalPageRow : public QWidget {
    Q_OBJECT
public:
    TerminalPageRow(const QString& title, QWidget* parent = nullptr);
    QString title() const { return m_title; }

protected:
    void setBox(QWidget* box);

private:
    QString m_title;
    QLabel* m_label;
};

// The outlined box of a row; white while `white` is set, the theme's light colour otherwise.
class TerminalPageBox : public QWidget {
    Q_OBJECT
public:
    explicit TerminalPageBox(QWidget* parent = nullptr);
    void setWhite(bool white);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_white = false;
};

struct TerminalPageTextInputOptions {
    QString title;
    std::optional<QString> value;
    bool readOnly = false;
    std::function<void(const QString&)> onChanged;
    std::optional<QString> hintText;
    int debounceMs = 1000;           // 0: every change is reported at once
    std::optional<QString> allowed;  // a pattern the whole text must match (a number box)
};

// A text field that reports the whole text one second after the last keystroke (the debounce
// tag is its title), or at once when its clear icon empties it. It takes `value` once.
class TerminalPageTextInput : public TerminalPageRow {
    Q_OBJECT
public:
    using Options = TerminalPageTextInputOptions;
    static constexpr int kDebounceMs = 1000;

    explicit TerminalPageTextInput(Options options, QWidget* parent = nullptr);
    ~TerminalPageTextInput() override;

    QLineEdit* field() const { return m_field; }
    QString text() const;
    bool pending() const { return m_pending; }
    // Reports a text still waiting for its pause now.
    void flush();
    // Every input under `root` that waits reports now (a save must see what was typed).
    static void flushAll(QWidget* root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed();
    void report();
    void refreshLook();
    QString tag() const;

    Options m_options;
    TerminalPageBox* m_box;
    QLineEdit* m_field;
    GlyphButton* m_clear = nullptr;
    bool m_pending = false;
};

struct TerminalPageSwitchOptions {
    QString title;
    bool value = false;
    std::function<void(bool)> onChanged;
    std::optional<QString> onText;   // "On"
    std::optional<QString> offText;  // "Off"
    bool disabled = false;
};

// Shows the text of its value; a tap reports the opposite value. It keeps no state: the caller
// shows a new value with setValue or a new switch.
class TerminalPageSwitch : public TerminalPageRow {
    Q_OBJECT
public:
    using Options = TerminalPageSwitchOptions;
    explicit TerminalPageSwitch(Options options, QWidget* parent = nullptr);

    QAbstractButton* box() const { return m_box; }
    QString shownText() const;
    void setValue(bool value);
    void setOffText(const QString& text);

private:
    Options m_options;
    QAbstractButton* m_box;
};

struct TerminalPageDropdownOptions {
    QString title;
    QList<QVariant> items;  // texts or numbers (printers come as their names)
    std::function<void(const QVariant& item, int index)> onChanged;
    QVariant value;
    // The item to show as chosen; none given: `value` when it is among the items.
    std::function<std::optional<int>(const QList<QVariant>& items, const QVariant& value)> selectedFinder;
    std::optional<QString> hint;
    bool disabled = false;
};

// A box showing the chosen item that opens the list of items under it.
class TerminalPageDropdown : public TerminalPageRow {
    Q_OBJECT
public:
    using Options = TerminalPageDropdownOptions;
    explicit TerminalPageDropdown(Options options, QWidget* parent = nullptr);

    // How an item reads under a title: terminal-type codes by their names under "Terminal Type",
    // 0 as "No Beep" under "Beep Times", anything else as its plain text.
    static QString displayValue(const QString& title, const QVariant& item);

    std::optional<int> selectedIndex() const;
    // What the box shows: the chosen item, or the hint.
    QString shownText() const;
    QAbstractButton* box() const { return m_box; }
    // Chooses as a pick from the open list does.
    void choose(int index);
    void setValue(const QVariant& value);

private:
    QCoro::Task<> open();

    Options m_options;
    QAbstractButton* m_box;
};

// A bold section heading in the theme's dark colour.
class TerminalPageSettingTitle : public QWidget {
    Q_OBJECT
public:
    explicit TerminalPageSettingTitle(const QString& title, QWidget* parent = nullptr);
};

// A title and a filled primary button.
class TerminalPageButton : public TerminalPageRow {
    Q_OBJECT
public:
    TerminalPageButton(const QString& title, const QString& buttonText, std::function<void()> onPressed,
                       QWidget* parent = nullptr);
    QAbstractButton* button() const { return m_button; }

private:
    QAbstractButton* m_button;
};

// One half-screen scrolling column of a tab. The left one has a primary border on its right and
// starts with the button that takes the focus away (closing the touch keyboard); both end with
// half a screen of room so the lowest rows can be scrolled above the keyboard.
class TerminalPageContentPart : public QScrollArea {
    Q_OBJECT
public:
    enum class Side { Left, Right };
    explicit TerminalPageContentPart(Side side, QWidget* parent = nullptr);
    void add(QWidget* child);
    // Drops the rows from `index` on (a section redrawing itself).
    QVBoxLayout* column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Side m_side;
    QVBoxLayout* m_column;
};

// A section of a tab: a column of rows that it builds again when its slice changes.
class TerminalPageSection : public QWidget {
    Q_OBJECT
public:
    explicit TerminalPageSection(QWidget* parent = nullptr);
    QVBoxLayout* rows() const { return m_rows; }
    // Removes every row.
    void clear();

private:
    QVBoxLayout* m_rows;
};

// The two columns side by side, with room between.
QWidget* terminalPageColumns(TerminalPageContentPart* left, TerminalPageContentPart* right, QWidget* parent = nullptr);
