#pragma once

// Outcome alerts with one "OK" button (failure, information, success). `show` returns without
// waiting for the user; the alert stays until "OK" is pressed, and a tap outside does nothing.

#include <QLabel>
#include <QString>

#include "ui/shell/overlay_of.h"

// A wrapped plain-text label that, given a line limit, shows at most that many lines and ends
// the last one with an ellipsis when the text goes on.
class LineLimitedLabel : public QLabel {
    Q_OBJECT
public:
    LineLimitedLabel(const QString& text, int maxLines, QWidget* parent);

    // The lines as drawn at `width` (the label's own width when none is given).
    QStringList shownLines(int width = -1) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_maxLines;
};

class StatusAlert : public OverlayOf<QString> {
    Q_OBJECT
public:
    enum class Kind { Failed, Info, Successful };

    StatusAlert(const PageContext& context, Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    QString message() const;
    LineLimitedLabel* messageLabel() const { return m_message; }
    QSize sizeHint() const override;

    static QColor background(Kind kind);
    static QColor statusColor(Kind kind);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Kind m_kind;
    QLabel* m_icon;
    LineLimitedLabel* m_message;
    class Button* m_ok;
};

// Each opens its alert over the given window's pages (`showOnTopLevel`: over the process's role
// window; nothing while there is none) and returns at once.
struct FailedAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
};
struct InfoAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
};
struct SuccessfulAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
};
