#pragma once

// The kiosk's large choice cards (eat in or take away, card or cash): a light grey card with round
// corners and a soft shadow, an icon (or a picture) over a bold label and, optionally, an amount,
// all in the primary colour. A tap anywhere on the card runs it.

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

class KioskChoiceCard : public QAbstractButton {
    Q_OBJECT
public:
    // `glyph`: a `KorIcons` code point; 0 for none.
    explicit KioskChoiceCard(int glyph, QSize size, QWidget* parent = nullptr);

    void setDetail(const QString& detail);
    const QString& detail() const { return m_detail; }
    // Shown instead of the icon and texts, fitted in the card.
    void setPicture(const QPixmap& picture);
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_glyph;
    QSize m_size;
    QString m_detail;
    QPixmap m_picture;
};
