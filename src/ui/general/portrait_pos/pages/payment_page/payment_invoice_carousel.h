#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// One page per invoice, side by side; a swipe or the controller moves it, without wrapping.
// A page is made when it first comes into view; its neighbours follow once the carousel has been
// painted, so a swipe finds the next one ready and the first frame builds the one invoice it shows.
class PaymentInvoiceCarousel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset)
public:
    // Makes the page at index as a child of parent (made in place, it takes the style once).
    using PageMaker = std::function<QWidget*(int index, QWidget* parent)>;

    explicit PaymentInvoiceCarousel(QWidget* parent = nullptr);

    // Drops the pages made so far; the carousel keeps its place when it still has that page.
    void setPages(int count, PageMaker make);
    int count() const { return int(m_pages.size()); }
    // The page at that place once it was made, else null.
    QWidget* pageAt(int index) const { return index >= 0 && index < count() ? m_pages[index].data() : nullptr; }
    int current() const { return m_current; }
    bool sliding() const;
    void jumpTo(int index);
    // 500 ms, ease-in.
    void animateTo(int index);

    int offset() const { return m_offset; }
    void setOffset(int offset);

signals:
    void pageChanged(int index);
    // A frame with the carousel is out: what may wait for the first frame can come now.
    void painted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void arrive(int index);
    void place();
    void make(int first, int last);
    void makeNeighboursLater();

    PageMaker m_make;
    QList<QPointer<QWidget>> m_pages;
    int m_current = 0;
    int m_offset = 0;
    int m_pressX = -1;
    bool m_painted = false;
    bool m_neighboursDue = false;
    QPropertyAnimation* m_animation;
};
