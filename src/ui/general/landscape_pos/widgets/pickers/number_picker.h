#pragma once

// A dialog that offers the whole numbers first..last as pages of a 4 by 4 grid of large buttons
// and closes with the number tapped.

#include <QList>

#include "ui/shell/overlay_of.h"

class QLabel;
class QPropertyAnimation;
class Button;

class NumberPicker : public OverlayOf<int> {
    Q_OBJECT
public:
    static constexpr int kPerPage = 16;

    NumberPicker(const PageContext& context, const QString& title, int first, int last);

    static QList<int> numbers(int first, int last);
    static QList<QList<int>> pages(int first, int last);

    int page() const { return m_page; }
    int pageCount() const { return int(m_pages.size()); }
    void showPage(int page);

    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    static int side();
    QList<QList<int>> m_pages;
    int m_page = 0;
    QLabel* m_title;
    QWidget* m_strip;
    QPropertyAnimation* m_slide;
};
