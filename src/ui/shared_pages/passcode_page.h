#pragma once

// A full page that collects a code of up to four digits on its own keypad and hands the entry
// to the page that opened it. It compares nothing and stores nothing: the opener's callback reads
// the digits, and navigates on or clears the entry.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include "ui/kit/page.h"

class LandscapeModeSimpleHeader;

// Run when enter is pressed, with the page's entry (read its text, clear it).
using PasscodePageCallback = std::function<void(QLineEdit* entry)>;

// One round key: "0" to "9", "backspace" or "enter".
class PasscodePageButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 4;

    PasscodePageButton(QLineEdit* entry, QString keyText, PasscodePageCallback callback, QWidget* parent = nullptr);

    const QString& keyText() const { return m_keyText; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void press();

    QPointer<QLineEdit> m_entry;
    QString m_keyText;
    PasscodePageCallback m_callback;
};

// The keypad: 1 2 3 / 4 5 6 / 7 8 9 / backspace 0 enter.
class PasscodePageKeyboard : public QWidget {
    Q_OBJECT
public:
    PasscodePageKeyboard(QLineEdit* entry, PasscodePageCallback callback, QWidget* parent = nullptr);

    static QList<QStringList> rows();
};

class PasscodePage : public Page {
    Q_OBJECT
public:
    // `title`: none shows the translation of "passcode".
    PasscodePage(const PageContext& context, std::optional<QString> title, PasscodePageCallback callback);

    QLineEdit* entry() const { return m_entry; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    std::optional<QString> m_title;
    LandscapeModeSimpleHeader* m_header;
    QLineEdit* m_entry;
};

// What the route table calls for "/password".
Page* makePasscodePage(const PageContext& context, std::optional<QString> title, PasscodePageCallback callback);
