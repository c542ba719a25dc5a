#pragma once

// Outcome alerts with one "OK" button (failure, information, success). `show` returns without
// waiting for the user; the alert stays until "OK" is pressed, and a tap outside does nothing.

#include <QString>

#include "ui/kit/overlay.h"

class QLabel;

class StatusAlert : public Overlay {
    Q_OBJECT
public:
    enum class Kind { Failed, Info, Successful };

    StatusAlert(const PageContext& context, Kind kind, const QString& message);

    Kind kind() const { return m_kind; }
    QString message() const;
    QSize sizeHint() const override;

    static QColor background(Kind kind);
    static QColor statusColor(Kind kind);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    Kind m_kind;
    QLabel* m_icon;
    QLabel* m_message;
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
