#pragma once

// The white title bar of the customer-facing pages: no back control, the title centred, a thin
// line of the given colour below.

#include <functional>

#include <QColor>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class Button;
struct AppTheme;

class CustomerFacingPageHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 70;

    explicit CustomerFacingPageHeader(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setColors(const QColor& titleColor, const QColor& lineColor);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QColor m_line;
};

namespace customerfacing {

// A centred plain-text line of the customer-facing pages.
QLabel* label(const QString& name, double size, bool bold, QWidget* parent);
// A bottom-row command button of the customer-facing pages (170 by 60).
Button* commandButton(const QString& name, const QString& label, std::function<void()> action, QWidget* parent);
// Lays `page` out on white with `header` on top, full width; gives the body below it.
QVBoxLayout* frame(QWidget* page, CustomerFacingPageHeader* header, int margin = 40);
// The header in the theme's colours: the title in primary, the line in tertiary or else secondary.
void colorHeader(CustomerFacingPageHeader* header, const AppTheme& theme);

}  // namespace customerfacing
