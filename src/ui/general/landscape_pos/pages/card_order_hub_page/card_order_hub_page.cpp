/*
 * Shows a grid of buttons filtered from a fixed table of card pages by the permissions of the
 * current staff member. rebuild() is the one place that fills the grid; it runs when the staff
 * state changes, when the page is shown and when the language changes. A tap goes through
 * unlockCardOrder(), which tries to release the current card order and then navigates whether or
 * not that worked.
 */
#include "ui/general/landscape_pos/pages/card_order_hub_page/card_order_hub_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "services/orvo/card_order_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/router.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {
// Unscaled sizes: both pass through r() where they are used, and kSide is the width as well as the
// height of a button.
constexpr int kSide = 360;
constexpr int kGap = 30;
}  // namespace

const QList<CardOrderHubPage::Entry>& CardOrderHubPage::entries()
{
    // Built on the first call and shared afterwards, so returning a reference is sound. The order
    // here is the order on screen, and the part of each text key after the dot also ends up in the
    // button's object name.
    static const QList<Entry> all{
        {StaffPermission::giftCardSell, "cardOrderPage.giftCard", 62226, "/card-order-gift-card"},
        // The program's icon set has no membership, certificate and house-account glyphs: the
        // customer, gift and money glyphs stand in.
        {StaffPermission::rewardReload, "cardOrderPage.membership", 0xF37A, "/card-order-membership"},
        {StaffPermission::certificateSell, "cardOrderPage.giftCertificate", 0xF312, "/card-order-certificate"},
        {StaffPermission::createHouseAccount, "cardOrderPage.houseAccount", 0xF3EC, "/card-order-house-account"},
    };
    return all;
}

QList<CardOrderHubPage::Entry> CardOrderHubPage::allowed(const std::optional<Staff>& staff)
{
    QList<Entry> out;
    for (const Entry& e : entries())
        if (StaffService::hasPermission(staff, e.permission)) out.append(e);
    return out;
}

CardOrderHubPage::CardOrderHubPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CardOrderHubPage"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->addStretch(1);
    m_grid = new QWidget(body);
    m_grid->setObjectName(QStringLiteral("CardOrderHubGrid"));
    m_cells = new QGridLayout(m_grid);
    m_cells->setContentsMargins(0, 0, 0, 0);
    m_cells->setSpacing(r(kGap));
    column->addWidget(m_grid, 0, Qt::AlignCenter);
    m_noPermission = new QLabel(body);
    m_noPermission->setObjectName(QStringLiteral("CardOrderHubNoPermission"));
    m_noPermission->setTextFormat(Qt::PlainText);
    m_noPermission->setAlignment(Qt::AlignCenter);
    setTextSize(m_noPermission, 24);
    column->addWidget(m_noPermission);
    column->addStretch(1);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // The buttons follow whoever is signed in.
    watch(staffServiceProvider, [this](const auto&) { rebuild(); });
}

void CardOrderHubPage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and need no new buttons. A show from within the program rebuilds, as permissions
    // may have changed meanwhile.
    if (!event->spontaneous()) rebuild();
}

QWidget* CardOrderHubPage::buildHubButton(int glyph, const QString& text, std::function<void()> onTap)
{
    KORIconTextButton::Icon icon;
    icon.backgroundColor = currentTheme().primary;
    icon.borderColor = currentTheme().primary;
    icon.borderRadius = 8;
    icon.iconColor = kit::white;
    icon.iconFontSize = 84;
    icon.text = text;
    icon.textColor = kit::white;
    icon.textFontSize = 20;
    icon.width = r(kSide);
    icon.height = r(kSide);
    icon.spacing = r(16);
    auto* button = new KORIconTextButton(glyph, std::move(onTap), icon, m_grid);
    // The caption takes the button's text colour: white on the primary colour.
    if (auto* caption = button->findChild<QLabel*>(QStringLiteral("KORIconTextButtonText"))) {
        QPalette white = caption->palette();
        white.setColor(QPalette::ButtonText, kit::white);
        caption->setPalette(white);
    }
    return button;
}

void CardOrderHubPage::rebuild()
{
    // takeAt() hands over the layout item but leaves the widget a child of m_grid, so both need
    // their own clean-up. The widget is hidden at once and deleted later, because a rebuild may be
    // reached while one of these buttons is still handling its tap.
    while (QLayoutItem* item = m_cells->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<Entry> shown = allowed(container().notifier(staffServiceProvider)->currentStaff());
    m_noPermission->setVisible(shown.isEmpty());
    m_grid->setVisible(!shown.isEmpty());
    for (int i = 0; i < shown.size(); ++i) {
        const QString path = QString::fromLatin1(shown[i].path);
        QWidget* button = buildHubButton(shown[i].glyph, text(QString::fromLatin1(shown[i].textKey)), [this, path] {
            run([this, path] { return unlockCardOrder([this, path] { router().push(path); }); }, {}, {},
                {.what = QStringLiteral("open card page")});
        });
        // The key cardOrderPage.giftCard gives the name CardOrderHubButton_giftCard.
        button->setObjectName(QStringLiteral("CardOrderHubButton_") +
                              QString::fromLatin1(shown[i].textKey).section('.', 1));
        // Fills two columns row by row: indexes 0 to 3 land in (0,0), (0,1), (1,0) and (1,1). With
        // three entries the last stands alone on the left.
        m_cells->addWidget(button, i / 2, i % 2);
    }
}

// navigate is taken by value so that it lives in the coroutine's frame until the release has been
// answered.
QCoro::Task<> CardOrderHubPage::unlockCardOrder(std::function<void()> navigate)
{
    // A card page starts without a current card order; the answer does not matter.
    try {
        auto unlocking = CardOrderService::unlockOrder();
        co_await guarded(unlocking);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Card order release failed: ") + exceptionText(e));
    }
    navigate();
}

void CardOrderHubPage::retranslate()
{
    m_noPermission->setText(text(QStringLiteral("noPermission")));
    // The captions are set when the buttons are built, so a new language needs new buttons. During
    // set-up this step is skipped.
    if (!settingUp()) rebuild();
}
