#pragma once

// "/stay-togo": eat in or take away, at the start of an order. The choice creates the order (or
// hands its type to the membership page); back returns to the home page.

#include <QAbstractButton>

#include <qcorotask.h>

#include "ui/kit/page.h"

class Button;
class QLabel;

// A large light card with an icon over a label, both in the primary colour; a tap anywhere runs it.
class KioskStayTogoPageOrderButton : public QAbstractButton {
    Q_OBJECT
public:
    KioskStayTogoPageOrderButton(int glyph, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_glyph;
};

class KioskStayTogoPage : public Page {
    Q_OBJECT
public:
    explicit KioskStayTogoPage(const PageContext& context);

    void _orderTypeClick(const QString& orderType);
    void _onBackClick();

protected:
    void retranslate() override;

private:
    QCoro::Task<> choose(QString orderType);

    QLabel* m_welcome;
    QLabel* m_where;
    KioskStayTogoPageOrderButton* m_toGo;
    KioskStayTogoPageOrderButton* m_stay;
    Button* m_back;
    bool m_choosing = false;
};
