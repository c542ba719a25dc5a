/*
 * Cuts a range of whole numbers into pages of sixteen and builds the buttons of all pages at once,
 * on a strip that a fixed square window shows one page at a time. The constructor lays out the
 * title, the window and the previous and next buttons; those two go through showPage(), which
 * checks the page, records it and slides the strip. Layout and slide both take the page width from
 * side().
 */
#include "ui/general/landscape_pos/widgets/pickers/number_picker.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>

#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

// Both ends are included, so 3..5 gives 3, 4, 5. A first above last gives an empty list.
QList<int> NumberPicker::numbers(int first, int last)
{
    QList<int> all;
    for (int n = first; n <= last; ++n) all.append(n);
    return all;
}

// The last page may be short, as mid() stops at the end of the list: 1..20 gives 1..16 and 17..20.
// An empty range gives no pages at all.
QList<QList<int>> NumberPicker::pages(int first, int last)
{
    QList<QList<int>> result;
    const QList<int> all = numbers(first, last);
    for (qsizetype i = 0; i < all.size(); i += kPerPage) result.append(all.mid(i, kPerPage));
    return result;
}

int NumberPicker::side()
{
    return std::max(40, std::min(800, qRound(kit::screenSize().width() * 0.3 - kit::spf(40))));
}

NumberPicker::NumberPicker(const PageContext& context, const QString& title, int first, int last)
    : OverlayOf(context), m_pages(pages(first, last))
{
    setObjectName(QStringLiteral("NumberPickerDialog"));
    setDismissible(true);
    const AppTheme& theme = currentTheme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("NumberPickerTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);

    // The pages stand side by side on a strip that slides inside a square window.
    const int s = side();
    auto* viewport = new QWidget(this);
    viewport->setObjectName(QStringLiteral("NumberPickerPages"));
    viewport->setFixedSize(s, s);
    m_strip = new QWidget(viewport);
    // At least one page wide, so an empty range still leaves a strip of a valid size.
    m_strip->setGeometry(0, 0, s * std::max<int>(1, int(m_pages.size())), s);
    const int cell = s / 4;
    for (int p = 0; p < m_pages.size(); ++p) {
        for (int i = 0; i < m_pages[p].size(); ++i) {
            const int n = m_pages[p][i];
            ButtonOptions o;
            o.label = QString::number(n);
            o.color = theme.primaryLight;
            o.textColor = theme.primary;
            o.borderColor = theme.primaryLight;
            o.fontSize = 30;
            o.fontWeight = QFont::Bold;
            o.margin = QMargins(4, 4, 4, 4);
            o.action = [this, n] { answer(n); };
            auto* button = new Button(o, m_strip);
            button->setObjectName(QStringLiteral("NumberPicketButton_%1").arg(n));
            // With s = 536 a cell is 134, so the seventh number of the second page (p = 1, i = 6)
            // stands at x = 536 + 2 * 134 = 804, y = 134.
            button->setGeometry(p * s + (i % 4) * cell, (i / 4) * cell, cell, cell);
        }
    }
    column->addWidget(viewport, 0, Qt::AlignHCenter);
    m_slide = new QPropertyAnimation(m_strip, "pos", this);
    m_slide->setDuration(200);
    m_slide->setEasingCurve(QEasingCurve::InCubic);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    ButtonOptions prev;
    prev.height = 100;
    prev.label = text(QStringLiteral("prev"));
    prev.color = theme.primaryLight;
    prev.textColor = theme.primary;
    prev.borderColor = theme.primaryLight;
    prev.fontSize = 24;
    prev.action = [this] { showPage(m_page - 1); };
    auto* prevButton = new Button(prev, this);
    prevButton->setObjectName(QStringLiteral("NumberPickerPrevButton"));
    ButtonOptions next;
    next.height = 100;
    next.label = text(QStringLiteral("next"));
    next.fontSize = 24;
    next.action = [this] { showPage(m_page + 1); };
    auto* nextButton = new Button(next, this);
    nextButton->setObjectName(QStringLiteral("NumberPickerNextButton"));
    row->addWidget(prevButton, 1);
    row->addWidget(nextButton, 1);
    column->addLayout(row);
}

QSize NumberPicker::sizeHint() const
{
    return sizeForWidth(std::min(800, qRound(kit::screenSize().width() * 0.3)));
}

void NumberPicker::showPage(int page)
{
    // The previous and next buttons stay enabled at both ends; a step past the first or last page
    // is dropped here.
    if (page < 0 || page >= m_pages.size() || page == m_page) return;
    m_page = page;
    m_slide->stop();
    // Starts from where the strip is now, so a tap during a slide carries on without a jump.
    m_slide->setStartValue(m_strip->pos());
    m_slide->setEndValue(QPoint(-page * side(), 0));
    m_slide->start();
}

void NumberPicker::applyTheme(const AppTheme& theme)
{
    setKind(this, "card");
    setTextColour(m_title, theme.primary);
    setTextSize(m_title, 30, QFont::Bold);
}
