#pragma once

#include <QAbstractButton>
#include <QColor>

// The home page's round corner button: a glyph, white on a disc in the primary colour, with its
// caption below in the primary colour.
class MainPageRoundButton : public QAbstractButton {
    Q_OBJECT
public:
    MainPageRoundButton(int glyph, QWidget* parent = nullptr);

    void setColor(const QColor& primary);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_glyph;
    QColor m_primary;
};

// Ends the program once the staff passcode gate lets a member with `exitPos` through.
class MainPageExitButton : public MainPageRoundButton {
    Q_OBJECT
public:
    static constexpr int kGlyph = 62213;
    explicit MainPageExitButton(QWidget* parent = nullptr);
};

// Signs the current staff member out.
class MainPageSignOutButton : public MainPageRoundButton {
    Q_OBJECT
public:
    static constexpr int kGlyph = 62219;
    explicit MainPageSignOutButton(QWidget* parent = nullptr);
};
