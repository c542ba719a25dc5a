#pragma once

// The cards of a long item grid, made only near the view: a category can hold hundreds of items,
// and making every card at once takes longer than a frame. The grid lays out one slot per card
// in its content's coordinates; a card is made the first time the band around the view meets its
// slot, and stays until the grid lays out again.

#include <utility>

#include <QList>
#include <QRect>
#include <QWidget>

template <class Card>
class LazyCards {
public:
    void reset(QList<QRect> boxes)
    {
        m_places = std::move(boxes);
        m_made = QList<Card*>(m_places.size(), nullptr);
    }
    const QList<QRect>& places() const { return m_places; }
    // The card of a slot, none while it is not made.
    Card* at(int index) const { return m_made.value(index, nullptr); }
    QList<Card*> made() const
    {
        QList<Card*> out;
        for (Card* card : m_made)
            if (card) out << card;
        return out;
    }
    // Makes, places and shows the cards whose boxes meet [top - margin, top + viewHeight + margin];
    // `make(index)` builds the card of a slot.
    template <class Make>
    void makeNear(int top, int viewHeight, int margin, Make&& make)
    {
        const int from = top - margin;
        const int to = top + viewHeight + margin;
        for (int i = 0; i < m_places.size(); ++i) {
            if (m_made[i] || m_places[i].bottom() < from || m_places[i].top() > to) continue;
            Card* card = make(i);
            card->setGeometry(m_places[i]);
            card->show();
            m_made[i] = card;
        }
    }

private:
    QList<QRect> m_places;
    QList<Card*> m_made;
};
