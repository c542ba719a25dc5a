#pragma once

// The device's first sign-in with the store's cloud account, shared by every role. A good
// sign-in leaves the login result and goes on to "/start-up"; the demo sign-in opens demo mode.

#include <QString>

#include "ui/kit/page.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class Button;
class KORIconTextButton;

// One white, rounded input box with its icon and the validation text under it.
class LoginField : public QWidget {
    Q_OBJECT
public:
    LoginField(const QString& name, const QString& iconAsset, bool secret, QWidget* parent);

    QLineEdit* edit() const { return m_edit; }
    QString text() const;
    void setHint(const QString& hint);
    // Shows the text under the box; empty hides it.
    void setError(const QString& error);
    QString error() const;
    void applyTheme(const AppTheme& theme, int width);

private:
    QString m_iconAsset;
    QLabel* m_icon;
    QLineEdit* m_edit;
    QLabel* m_error;
};

class LoginPage : public Page {
    Q_OBJECT
public:
    explicit LoginPage(const PageContext& context);

    // The mobile and demo sign-in.
    QCoro::Task<> mobileLogin(QString userName, QString password);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void logIn();
    QCoro::Task<> signIn(QString userName, QString password);
    bool validate();

    QLabel* m_title;
    QLabel* m_subtitle;
    LoginField* m_user;
    LoginField* m_password;
    Button* m_logIn;
    QLabel* m_logo;
    QLabel* m_poweredBy;
    QLabel* m_version;
    KORIconTextButton* m_exit;
    QScrollArea* m_scroll;
    bool m_busy = false;
};
