#pragma once

// The table-side page header: a bar in the theme's primary colour with the back glyph at the
// left, which runs the back action, and the title centred in white.

#include <functional>

#include <QWidget>

class QLabel;
class KORIconTextButton;

class LandscapeModeSimpleHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 70;
    static constexpr int kBackGlyph = 62296;

    LandscapeModeSimpleHeader(const QString& title, std::function<void()> onBack, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    // Colours follow the theme; the owner calls this when it changes.
    void applyTheme(const QColor& primary);

    QSize sizeHint() const override;

private:
    QLabel* m_title;
    KORIconTextButton* m_back;
};
