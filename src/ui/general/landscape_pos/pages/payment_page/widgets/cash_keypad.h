#pragma once

// The cash view's number pad, painted as one widget: a key widget each would be restyled one by
// one when the page enters the window. The keys look as the shared pad keys do (`padkeys`) and
// sit where a `NumberKeyGrid` of the same rows and look puts them (digits and backspace; any
// other cell stays empty): each key centred in its cell, the cells sharing the pad's size, so a
// pad given less room than it asks for draws its keys closer together. A press darkens its key;
// the release over the same key hands the key to `onKey`.

#include <functional>
#include <optional>

#include <QList>
#include <QRect>
#include <QWidget>

#include "ui/shared_widgets/input/number_keys.h"

class CashKeypad : public QWidget {
    Q_OBJECT
public:
    CashKeypad(const VirtualNumberKeyRows& rows, std::function<void(const VirtualNumberKey&)> onKey,
               NumberKeyGridLook look, QWidget* parent = nullptr);

    // Where the key is drawn (the whole key, its padding included); an empty box for a key the
    // pad does not have. A digit key is named by its text, the backspace key by its action.
    QRect keyRect(const VirtualNumberKey& key) const;
    // The key under a point, none between and outside the keys.
    std::optional<VirtualNumberKey> keyAt(const QPoint& at) const;
    // The key being held down, none when no press is on a key.
    std::optional<VirtualNumberKey> downKey() const;

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Key {
        VirtualNumberKey key;
        int row = 0;
        int column = 0;
    };
    QRect boxOf(const Key& key) const;
    int indexAt(const QPoint& at) const;
    void setDown(int index, bool shown);

    std::function<void(const VirtualNumberKey&)> m_onKey;
    NumberKeyGridLook m_look;
    QList<Key> m_keys;
    int m_rows = 0;
    int m_columns = 0;
    QSize m_cell;  // a key with its padding
    QSize m_size;
    int m_pressed = -1;        // the key the press started on
    bool m_downShown = false;  // drawn down: the press is still over it
};
