#pragma once

// Simple questions, each an overlay that stays until one of its buttons is pressed:
//   ConfirmAlert     "Yes" → true; "No" or the close icon → nothing
//   NoticeDialog     first button (cancel) → false; second (confirm) → true
//   TwoChoiceDialog  first option → 1; second → 2; the close icon → nothing

#include <functional>
#include <optional>

#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class QLabel;
class Button;
class SimpleButton;
class KORIconTextButton;

// The coloured title bar of these dialogs, with an optional close icon at its right end.
class DialogHeader : public QWidget {
    Q_OBJECT
public:
    struct Look {
        int height = 0;  // pixels
        double fontSize = 20;
        QFont::Weight weight = QFont::DemiBold;
        std::optional<double> closeIconSize;  // none: no close icon
    };

    DialogHeader(const QString& prefix, Look look, std::function<void()> onClose, QWidget* parent);

    void setTitle(const QString& title);
    QString title() const;
    void applyTheme(const QColor& primary);

    static constexpr int kCloseGlyph = 0xF2BA;

private:
    Look m_look;
    QLabel* m_title;
};

class ConfirmAlert : public OverlayOf<bool> {
    Q_OBJECT
public:
    ConfirmAlert(const PageContext& context, const QString& message);

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    DialogHeader* m_header;
    QLabel* m_message;
};

class NoticeDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    NoticeDialog(const PageContext& context, std::optional<QString> title, const QString& message,
                 const QString& cancel, const QString& confirm);

    // A dialog without title that a tap outside does not close; false for the first button,
    // true for the second, none when it was closed without an answer.
    static QCoro::Task<std::optional<bool>> show(PageContext context, QString message,
                                                 QString cancel = QStringLiteral("Cancel"),
                                                 QString confirm = QStringLiteral("Confirm"));

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    std::optional<QString> m_title;
    DialogHeader* m_header;
    QLabel* m_message;
};

class TwoChoiceDialog : public OverlayOf<int> {
    Q_OBJECT
public:
    struct Options {
        QString title;
        QString message;
        QString first;
        QString second;
        Qt::Orientation direction = Qt::Horizontal;
        bool hideCloseIcon = false;
    };

    TwoChoiceDialog(const PageContext& context, Options options);

    QSize sizeHint() const override { return {400, 300}; }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    DialogHeader* m_header;
    QLabel* m_message;
};

// A title over one button per option, stacked; finishes with the tapped option's index, or none
// when the close icon or a tap outside closed it.
class ChoiceDialog : public OverlayOf<int> {
    Q_OBJECT
public:
    ChoiceDialog(const PageContext& context, const QString& title, const QStringList& options);

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    DialogHeader* m_header;
};
