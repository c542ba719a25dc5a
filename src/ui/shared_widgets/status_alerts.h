#pragma once

// Outcome alerts with one "OK" button (failure, information, success). `show` returns without
// waiting for the user; the alert stays until "OK" is pressed, and a tap outside does nothing.

#include <optional>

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
    // A later voice for the same failure: the alert shows this text instead.
    void setMessage(const QString& message);
    // When it was built, on the kit's clock.
    qint64 openedAt() const { return m_openedAt; }

    // The order-server client's report of a failed request: shown after one turn of the event
    // loop unless the failed call's caller spoke for it meanwhile, a fresh failure alert is up,
    // or the same text showed a moment ago (ui/kit/failure_notice.h). Completes once closed.
    static QCoro::Task<> reportFailure(PageContext context, QString message);
    // Closes the client's failure reports still up on the window: a load that failed has since
    // succeeded, so what they said no longer holds.
    static void closeReports(OverlayHost* host);
    LineLimitedLabel* messageLabel() const { return m_message; }
    QSize sizeHint() const override;

    static QColor background(Kind kind);
    static QColor statusColor(Kind kind);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Kind m_kind;
    qint64 m_openedAt;
    QLabel* m_icon;
    LineLimitedLabel* m_message;
    class Button* m_ok;
};

// The user's text for a service's failure message: the services' fixed fallbacks (no message,
// "Sorry, something wrong" and its kin) become the translated text; other messages stay.
QString failureText(const std::optional<QString>& message);

// Each opens its alert over the given window's pages (`showOnTopLevel`: over the process's role
// window; nothing while there is none) and returns at once.
struct FailedAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
    // A caller's own dialog (a question such as "record it again?", a staff card) tells the
    // failure: the client's fresh report of it closes, and one that comes while the dialog is
    // fresh stays quiet.
    static void toldByDialog(Overlay* dialog);
    // Whether such a dialog is up on the host and fresh: a second alert would say it again.
    static bool toldByFreshDialog(OverlayHost* host);
};
struct InfoAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
};
struct SuccessfulAlert {
    static void show(const PageContext& context, const QString& message);
    static void showOnTopLevel(const QString& message);
};
