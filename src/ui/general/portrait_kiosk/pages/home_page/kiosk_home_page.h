#pragma once

// The kiosk's attract screen between orders: the home-page advertisements (or the company logo)
// over almost the whole screen with a small settings gear, then the language row and the large
// start area. A tap on the pictures or on the start area starts an order; the gear opens the
// kiosk settings behind the access code.

#include <functional>

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class KioskAdCarousel;

// The advertisement area: a carousel of the home-page images, or the logo in the middle; a tap
// anywhere on it runs `onTap`.
class KioskHomePageAdImage : public QWidget {
    Q_OBJECT
public:
    KioskHomePageAdImage(QStringList urls, QString logoUrl, std::function<void()> onTap, QWidget* parent = nullptr);

    KioskAdCarousel* carousel() const { return m_carousel; }
    const QString& logoUrl() const { return m_logoUrl; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    KioskAdCarousel* m_carousel = nullptr;
    QString m_logoUrl;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// The language row and the start area.
class KioskHomePageFooter : public QWidget {
    Q_OBJECT
public:
    KioskHomePageFooter(std::function<void()> onStart, std::function<void(int)> onLanguage, QWidget* parent = nullptr);

    // 0: English, 1: the second language.
    void setChosen(int chosen);
    void retranslate();

private:
    QAbstractButton* m_english;
    QAbstractButton* m_second;
    QAbstractButton* m_start;
    QLabel* m_tapOrder;
    int m_chosen = 0;
};

class LoadState;

class KioskHomePage : public Page {
    Q_OBJECT
public:
    explicit KioskHomePage(const PageContext& context);

    bool isLoading() const;

protected:
    void retranslate() override;

private:
    void showLoaded(bool loaded);
    void reload();
    void buildAdArea();
    void chooseLanguage(int index);
    void _startClick();
    void _settingOnClicked();
    QCoro::Task<> startOrder();
    QCoro::Task<> askAccessCode();

    LoadState* m_load;
    QWidget* m_content;
    QVBoxLayout* m_adHolder;
    KioskHomePageAdImage* m_ad = nullptr;
    KioskHomePageFooter* m_footer;
    QAbstractButton* m_gear;
    PressGuard m_press;  // a new order being made
};
