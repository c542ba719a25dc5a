/*
 * Shows the four order commands and hands their taps to the page. The buttons paint themselves
 * from a label, an optional icon and three colours, while the panel sizes them from the screen
 * height, sets them out in two rows and calls the matching callback in Actions. Send passes
 * through a debouncer first; the others act at once. A new selection reaches retranslate through
 * the watch, which picks the labels by the selection mode.
 */
#include "ui/general/landscape_pos/pages/taking_order_page/widgets/taking_order_page_bottom_left.h"

#include <algorithm>

#include <QAbstractButton>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

#include "providers/selected_order_items.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"

// A rounded command with an optional tinted icon before its bold label.
class CommandPanelButton : public QAbstractButton {
public:
    // An empty icon path means the label stands alone, with no gap reserved.
    CommandPanelButton(const QString& name, QString icon, QWidget* parent)
        : QAbstractButton(parent), m_icon(std::move(icon))
    {
        setObjectName(name);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setColors(QColor background, QColor foreground, QColor border)
    {
        m_background = background;
        m_foreground = foreground;
        m_border = border;
        update();
    }
    // The height repeats the current one, which the panel fixes; the width of 100 is only a hint,
    // as the button expands sideways.
    QSize sizeHint() const override { return {100, height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side keeps the 1 pixel border whole inside the widget: at a
        // width of 100 it runs from 0.5 to 99.5.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        const double radius = kit::rf(8);
        path.addRoundedRect(face, radius, radius);
        p.fillPath(path, isDown() ? m_background.darker(110) : m_background);
        p.setPen(QPen(m_border, 1));
        p.drawPath(path);
        const QFont f = TakingOrderPageBottomLeft::labelFont(font());
        p.setFont(f);
        const int iconSide = m_icon.isEmpty() ? 0 : kit::keptPixels(18);
        const int gap = iconSide ? kit::keptPixels(8) : 0;
        const int textW = QFontMetrics(f).horizontalAdvance(text());
        // Icon, gap and label are centred as one block. In a button 200 wide, an icon of 18, a gap
        // of 8 and a label of 60 make 86, so the icon starts at 57 and the label at 83. A label
        // too long for the button makes the total equal to the width, so the block starts at 0 and
        // the text is elided.
        const int total = std::min(width(), iconSide + gap + textW);
        int x = (width() - total) / 2;
        if (iconSide) {
            // The icon is white whatever the foreground is; the two buttons that have one, send
            // and pay, also get white text in applyTheme.
            p.drawPixmap(x, (height() - iconSide) / 2, icons::tinted(m_icon, iconSide, kit::white));
            x += iconSide + gap;
        }
        p.setPen(m_foreground);
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - x));
    }

private:
    QString m_icon;
    QColor m_background = kit::white;
    QColor m_foreground = kit::black;
    QColor m_border = kit::grey300;
};

QFont TakingOrderPageBottomLeft::labelFont(QFont f)
{
    // The buttons stand in the order column, which keeps its pixels on a screen narrower than
    // the design: so do their words (scaled, they were 8 pixels high on a 1024 by 768 terminal).
    f.setPixelSize(std::max(1, kit::keptPixels(16)));
    f.setBold(true);
    return f;
}

double TakingOrderPageBottomLeft::panelHeight(double screenHeight)
{
    // The floors of panel, row and gap all give way at a screen height of 1000. At 1080 the panel
    // rounds to 156, a row to 65 and a gap to 9, so two rows with a gap above each take 148 and
    // fit. At the floors it is 136 of 144. Changing one factor means checking this sum again.
    return std::max(144.0, screenHeight * 0.144);
}
double TakingOrderPageBottomLeft::rowHeight(double screenHeight)
{
    return std::max(60.0, screenHeight * 0.06);
}
double TakingOrderPageBottomLeft::gap(double screenHeight)
{
    return std::max(8.0, screenHeight * 0.008);
}

TakingOrderPageBottomLeft::TakingOrderPageBottomLeft(const PageContext& context, Actions actions, QWidget* parent)
    : Page(context, parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("TakingOrderPageBottomLeft"));
    setKind(this, "panel");
    const double screenHeight = kit::screenSize().height();
    // Adding 0.5 before the cast rounds to the nearest pixel instead of down.
    setFixedHeight(int(panelHeight(screenHeight) + 0.5));
    const int row = int(rowHeight(screenHeight) + 0.5);
    const int between = int(gap(screenHeight) + 0.5);

    m_mode = new CommandPanelButton(QStringLiteral("TakingOrderSelectModeButton"), {}, this);
    m_send = new CommandPanelButton(QStringLiteral("TakingOrderSendButton"),
                                    QStringLiteral("icons/taking_order_page/print-icon.svg"), this);
    m_hold = new CommandPanelButton(QStringLiteral("TakingOrderHoldButton"), {}, this);
    m_pay = new CommandPanelButton(QStringLiteral("TakingOrderPayButton"),
                                   QStringLiteral("icons/taking_order_page/pay-icon.svg"), this);
    for (auto* b : {m_mode, m_send, m_hold, m_pay}) b->setFixedHeight(row);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, between, 8, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(between);
    grid->addWidget(m_mode, 0, 0);
    grid->addWidget(m_send, 0, 1);
    grid->addWidget(m_hold, 1, 0);
    grid->addWidget(m_pay, 1, 1);
    // The empty third row takes the height left over, which keeps the two button rows at the top.
    grid->setRowStretch(2, 1);

    connect(m_mode, &QAbstractButton::clicked, this, [this] {
        if (m_actions.selectToggle) m_actions.selectToggle();
    });
    // A burst of taps sends once, after the last one.
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        // Taps at 0, 100 and 150 ms lead to one send at about 350 ms. The callback is looked up
        // when the delay has passed, not at the tap.
        Debouncer::run(kSendDebounceTag, kSendDebounceMs, this, [this] {
            if (m_actions.send) m_actions.send();
        });
    });
    connect(m_hold, &QAbstractButton::clicked, this, [this] {
        if (m_actions.hold) m_actions.hold();
    });
    connect(m_pay, &QAbstractButton::clicked, this, [this] {
        if (m_actions.pay) m_actions.pay();
    });
    watch(selectedOrderItemsProvider, [this](const QList<SelectedOrderItem>&) { retranslate(); });
}

void TakingOrderPageBottomLeft::retranslate()
{
    // The mode is read from the notifier, not from the selection list. In single mode the first
    // button offers multiSelect, the mode a tap would lead to, and send reads sendAll; otherwise
    // they read singleSelect and sendSelect.
    const bool single = container().notifier(selectedOrderItemsProvider)->mode() == SelectionMode::SINGLE;
    m_mode->setText(text(single ? QStringLiteral("multiSelect") : QStringLiteral("singleSelect")));
    m_send->setText(text(single ? QStringLiteral("sendAll") : QStringLiteral("sendSelect")));
    m_hold->setText(text(QStringLiteral("hold")));
    m_pay->setText(text(QStringLiteral("pay")));
    update();
}

void TakingOrderPageBottomLeft::applyTheme(const AppTheme& theme)
{
    m_mode->setColors(kit::white, theme.primaryDark, kit::grey300);
    // Send and pay are filled, with a border in the colour of the face so that it does not show.
    m_send->setColors(theme.primaryDark, kit::white, theme.primaryDark);
    m_hold->setColors(kit::white, theme.primary, kit::grey300);
    m_pay->setColors(theme.primary, kit::white, theme.primary);
}
