#pragma once

// A row of advertisement pictures, one at a time over the whole widget: with more than one it
// turns by itself every 3 seconds (a 300 ms slide), loops and shows page dots. Pictures come
// from their addresses through the picture cache and cover the widget.

#include <memory>

#include <QStringList>
#include <QWidget>

class EventTimer;
class QVariantAnimation;

class KioskAdCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 3000;
    static constexpr int kSlideMs = 300;
    static constexpr const char* kTurnTimer = "kioskAdTurn";

    // `stopOnTouch`: a press stops the turning for good (the home page's carousel).
    explicit KioskAdCarousel(QStringList urls, bool stopOnTouch = false, QWidget* parent = nullptr);
    ~KioskAdCarousel() override;

    const QStringList& urls() const { return m_urls; }
    int currentIndex() const { return m_index; }
    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void startTurning();
    void turn();
    void paintPicture(class QPainter& p, int index, const QRect& box);

    QStringList m_urls;
    bool m_stopOnTouch;
    bool m_stopped = false;
    int m_index = 0;
    double m_slide = 0;  // 0..1 while sliding to the next picture
    std::shared_ptr<EventTimer> m_turn;
    QVariantAnimation* m_animation;
};
