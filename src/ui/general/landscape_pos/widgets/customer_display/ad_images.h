#pragma once

// Advertisement pictures of the customer's screens: one page per address, each picture scaled
// to cover. With two or more pages they turn by themselves and loop; the customer display marks
// the page with a row of dots, the secondary display's carousel has no marker.

#include <memory>

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

class EventTimer;
class QVariantAnimation;

class AdImages : public QWidget {
    Q_OBJECT
public:
    enum class Form {
        Paged,     // the customer display: 3 s a page, a 300 ms slide, page dots
        Carousel,  // the secondary display: 4 s a page, an 800 ms slide
    };

    AdImages(QStringList urls, Form form, QWidget* parent = nullptr);
    ~AdImages() override;

    const QStringList& urls() const { return m_urls; }
    int currentIndex() const { return m_index; }
    int intervalMs() const;
    int slideMs() const;
    // The next page now, as the timer would turn it.
    void turn();
    // The marker under the pictures: dots for two or more pages, a thin bar for one.
    bool showsDots() const { return m_form == Form::Paged && m_urls.size() >= 2; }
    bool showsBar() const { return m_form == Form::Paged && m_urls.size() == 1; }
    // Gives a page its picture (also what a test hands in for a page).
    void setPicture(int index, const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void load();
    void drawCover(class QPainter& p, const QPixmap& picture, const QRect& area) const;

    QStringList m_urls;
    Form m_form;
    QList<QPixmap> m_pictures;
    int m_index = 0;
    double m_slide = 0;  // 0..1 while the next page slides in
    QVariantAnimation* m_animation = nullptr;
    std::shared_ptr<EventTimer> m_timer;
};
