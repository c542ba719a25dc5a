/*
 * Shows the tip pools as a list on the left and the chosen pool on the right, with actions to
 * create, edit, delete, print and distribute. The two halves never call each other: a tap in the
 * list writes selectedTipPoolIdProvider, and both halves watch selectedTipPoolProvider and redraw
 * from the value it delivers. Each redraw throws the old rows away and builds new ones from the
 * stored copy of the watched value. Actions that open a dialog are coroutines that wait for it and
 * ignore what it answers, apart from the delete confirmation.
 */
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <nlohmann/json.hpp>
#include "ui/general/landscape_pos/pages/tip_pool_page/tip_pool_page.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "extensions/cents.h"
#include "extensions/date_time_extension.h"
#include "platform/run_for.h"
#include "providers/tip_pools.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/pages/tip_pool_page/distribute_tip_pool_dialog.h"
#include "ui/general/landscape_pos/pages/tip_pool_page/tip_pool_form_dialog.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/elided_label.h"
#include "ui/shared_widgets/layout_helpers.h"
#include "ui/shared_widgets/status_alerts.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"
#include "utils/math_utils.h"

namespace {

// Width before scaling: PoolItem and TipPoolPage pass it through r() themselves, while listWidth()
// returns it as it stands.
constexpr int kListWidth = 460;
constexpr int kPoolEditGlyph = 0xF2F3;
const QString kStamp = QStringLiteral("M/d/yyyy h:mm:ss a");

// Makes a table cell whose width comes from the layout alone. With the Ignored policy the text's
// own width has no say, so the stretch factors decide and the header stays aligned with the rows
// below, however long a name is.
QLabel* cell(QWidget* parent, const QString& name, const QString& text, double size, int weight = -1)
{
    auto* l = new ElidedLabel(text, parent);
    l->setObjectName(name);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextSize(l, size, weight);
    return l;
}

// One pool of the list: its name and balance; the shown one is marked by a bar at its left.
class PoolItem : public QAbstractButton {
public:
    PoolItem(TipPool pool, bool shown, QWidget* parent)
        : QAbstractButton(parent), m_pool(std::move(pool)), m_shown(shown)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    bool isShownPool() const { return m_shown; }
    QSize sizeHint() const override { return {kit::r(kListWidth), kit::r(72)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const AppTheme& theme = currentTheme();
        // The shown pool keeps its highlight even while pressed; the pressed colour is only for
        // the others.
        if (m_shown) {
            p.fillRect(rect(), theme.primaryLight);
            p.fillRect(QRect(0, 0, kit::rf(6), height()), theme.primary);
        } else if (isDown()) {
            p.fillRect(rect(), kit::black10);
        }
        const int pad = kit::rf(20);
        QFont f = font();
        f.setPixelSize(kit::spf(20));
        const QString balance = MathUtils::currencyFormat(m_pool.getBalance());
        f.setWeight(QFont::Bold);
        p.setFont(f);
        // Measured while the font is still bold, as the balance is drawn bold. The weight changes
        // for the name further down, so measuring later could give a width that is too small.
        const int balanceWidth = QFontMetrics(f).horizontalAdvance(balance);
        p.setPen(theme.primary);
        p.drawText(QRect(width() - pad - balanceWidth, 0, balanceWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                   balance);
        f.setWeight(m_shown ? QFont::Bold : QFont::Normal);
        p.setFont(f);
        p.setPen(kit::black87);
        // Three pads are the left edge, the gap before the balance and the right edge. At scale 1
        // with a balance 80 wide, 460 - 60 - 80 leaves 320 for the name, which ends at 340 while
        // the balance starts at 360. The lower bound of 0 covers a balance wider than the item.
        const int room = std::max(0, width() - 3 * pad - balanceWidth);
        p.drawText(QRect(pad, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(m_pool.name, Qt::ElideRight, room));
    }

private:
    TipPool m_pool;
    bool m_shown;
};

}  // namespace

// ---- TipPoolList ----

TipPoolList::TipPoolList(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("TipPoolList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    ButtonOptions create;
    create.height = r(72);
    create.fontSize = 20;
    create.radius = 0;
    create.borderless = true;
    create.action = [this] {
        run([this] { return onCreatePool(); }, {}, {}, {.what = QStringLiteral("create tip pool")});
    };
    m_create = new Button(create, this);
    m_create->setObjectName(QStringLiteral("TipPoolCreateButton"));
    column->addWidget(m_create);

    m_list = new QWidget;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    auto* area = tipsharing::whiteScrollArea(this, m_list, QStringLiteral("TipPoolListArea"));
    m_load = new LoadState(area, this);
    m_load->setObjectName(QStringLiteral("TipPoolListLoad"));
    m_load->emptyLabel()->setObjectName(QStringLiteral("TipPoolEmptyState"));
    setTextSize(m_load->emptyLabel(), 20);
    setTextColour(m_load->emptyLabel(), kit::grey600);
    m_load->setRetry([this] {
        run([this] { return container().notifier(tipPoolsProvider)->refresh(); }, {}, {},
            {.what = QStringLiteral("tip pools")});
    });
    column->addWidget(m_load, 1);

    // The value returned by watch is the starting state and the callback replaces it later. The
    // callbacks do not draw that first state, hence the redraw at the end of the constructor.
    m_pools = watch(tipPoolsProvider, [this](const AsyncValue<QList<TipPool>>& pools) {
        m_pools = pools;
        redraw();
    });
    m_shown = watch(selectedTipPoolProvider, [this](const std::optional<TipPool>& pool) {
        m_shown = pool;
        redraw();
    });
    redraw();
}

// Only the id is stored. The highlight in this list and the detail beside it follow from the
// watched pool, not from this call.
void TipPoolList::onPoolSelected(const TipPool& pool)
{
    container().set(selectedTipPoolIdProvider, std::optional<QString>(pool.id));
}

QCoro::Task<> TipPoolList::onCreatePool()
{
    // On success the form itself chooses the new pool.
    auto* form = new TipPoolFormDialog(context(), std::nullopt);
    auto asking = form->ask();
    co_await guarded(asking);
}

// Brings the load indicator and the rows in line with m_pools and m_shown. It runs for a change of
// either one, so a mere change of selection rebuilds the rows too.
void TipPoolList::redraw()
{
    const bool loading = m_pools.isLoading();
    const bool loaded = m_pools.hasData() && m_pools.value() && !m_pools.value()->isEmpty();
    // Only a new load restarts the bound: redraws while the same load runs leave it be.
    if (loading && !m_wasLoading) m_load->begin();
    m_wasLoading = loading;
    // An error takes precedence over loading. With neither, finish is told whether the list is
    // empty, and a missing value counts as empty.
    if (m_pools.hasError())
        m_load->fail(m_pools.error());
    else if (!loading)
        m_load->finish(!loaded);
    tipsharing::clearRows(m_rows);
    // While loading again, or after a failed reload, the pools shown before stay.
    if (!m_pools.value()) return;
    const QList<TipPool>& pools = *m_pools.value();
    // Counts layout positions, not pools, because dividers take places too: three pools go to 0, 2
    // and 4, with dividers at 1 and 3. Inserting from the front keeps the rows above the stretch
    // that pushes them to the top.
    int at = 0;
    for (int i = 0; i < pools.size(); ++i) {
        if (i > 0) m_rows->insertWidget(at++, tipsharing::dividerLine(m_list));
        auto* item = new PoolItem(pools[i], m_shown && m_shown->id == pools[i].id, m_list);
        item->setObjectName(QStringLiteral("TipPoolListItem_%1").arg(i));
        // The pool is captured by value, since the list behind the reference is replaced when the
        // provider delivers a new one.
        connect(item, &QAbstractButton::clicked, this, [this, pool = pools[i]] { onPoolSelected(pool); });
        m_rows->insertWidget(at++, item);
    }
}

void TipPoolList::retranslate()
{
    m_create->setLabel(QStringLiteral("+  ") + text(QStringLiteral("tipPoolPage.createNewPool")));
    m_load->setEmptyText(text(QStringLiteral("tipPoolPage.noPools")));
}

void TipPoolList::applyTheme(const AppTheme& theme)
{
    m_load->setSpinnerColor(theme.primary);
}

// ---- TipPoolDetail ----

QString TipPoolDetail::shareText(double amount, double balance)
{
    // No share of nothing: the contributions of an empty pool cancel out or are all 0.
    const qint64 part = Cents::fromAmount(amount);
    const qint64 whole = Cents::fromAmount(balance);
    if (whole == 0) return QStringLiteral("–");
    // In cents: 2.90 of 20.00 is 14.5 % exactly, which a double quotient falls just short of.
    const bool negative = (part < 0) != (whole < 0);
    const qint64 a = std::abs(part) * 100;
    const qint64 b = std::abs(whole);
    // Adding half the divisor before dividing rounds to the nearest; doubling both sides keeps
    // that half a whole number. For 2.90 of 20.00, a is 29000 and b is 2000, so (58000 + 2000) /
    // 4000 = 15.
    const qint64 percent = (2 * a + b) / (2 * b);
    return QString::number(negative && percent ? -percent : percent) + QLatin1Char('%');
}

QString TipPoolDetail::contributionsText(const TipPool& pool)
{
    return QString::number(pool.contributions.size()) + QStringLiteral(" ( ") +
           MathUtils::currencyFormat(pool.getBalance()) + QStringLiteral(" )");
}

TipPoolDetail::TipPoolDetail(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("TipPoolDetail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(w(32), h(24), w(32), h(24));
    // This hint and m_content share the same place in the layout; redraw shows exactly one of
    // them.
    m_select = tipsharing::plainLabel(this, QStringLiteral("TipPoolSelectPool"), 22);
    m_select->setAlignment(Qt::AlignCenter);
    setTextColour(m_select, kit::grey600);
    outer->addWidget(m_select, 1);

    m_content = new QWidget(this);
    outer->addWidget(m_content, 1);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(r(14));

    // The name with its pencil, and at the right end delete and print.
    auto* head = new QHBoxLayout;
    head->setSpacing(r(12));
    m_name = cell(m_content, QStringLiteral("TipPoolName"), QString(), 32, QFont::Bold);
    // Undoes the Ignored policy from cell(). The name has no stretch factor here, so it needs its
    // own width to count; otherwise the stretch after the pencil would take the room.
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    head->addWidget(m_name);
    KORIconTextButton::Icon pencil;
    pencil.iconFontSize = 26;
    pencil.width = r(48);
    pencil.height = r(48);
    pencil.borderColor = kit::transparent;
    pencil.hoverColor = kit::transparent;
    auto* edit = new KORIconTextButton(
        kPoolEditGlyph, [this] { run([this] { return _onEditName(); }); }, pencil, m_content);
    edit->setObjectName(QStringLiteral("TipPoolEditButton"));
    head->addWidget(edit);
    head->addStretch(1);
    // Builds a coloured button at the right end of the heading, in the order of the calls. These
    // buttons draw an SVG, so the glyph argument is 0. The helper captures locals by reference and
    // must not be kept beyond the constructor.
    auto action = [&](const QString& name, const QString& asset, const QColor& colour, std::function<void()> onTap) {
        KORIconTextButton::Icon look;
        look.isSVGIcon = true;
        look.iconPath = asset;
        look.iconColor = kit::white;
        look.iconFontSize = 28;
        look.backgroundColor = colour;
        look.borderColor = kit::transparent;
        look.borderRadius = 8;
        look.width = r(56);
        look.height = r(56);
        auto* button = new KORIconTextButton(0, std::move(onTap), look, m_content);
        button->setObjectName(name);
        head->addWidget(button);
        return button;
    };
    action(QStringLiteral("TipPoolDeleteButton"), QStringLiteral("icons/taking_order_page/delete-icon.svg"),
           kit::red700,
           [this] { run([this] { return _onDelete(); }, {}, {}, {.what = QStringLiteral("delete tip pool")}); });
    action(QStringLiteral("TipPoolPrintButton"), QStringLiteral("icons/taking_order_page/print-icon.svg"),
           currentTheme().primary, [this] { _onPrint(); });
    column->addLayout(head);

    m_description = tipsharing::plainLabel(m_content, QStringLiteral("TipPoolDescription"), 18);
    m_description->setWordWrap(true);
    setTextColour(m_description, kit::grey700);
    column->addWidget(m_description);

    auto* meta = new QHBoxLayout;
    meta->setSpacing(r(6));
    m_createdLabel = tipsharing::plainLabel(m_content, QStringLiteral("TipPoolCreatedLabel"), 18, QFont::Bold);
    m_created = tipsharing::plainLabel(m_content, QStringLiteral("TipPoolCreated"), 18);
    m_contributionsLabel =
        tipsharing::plainLabel(m_content, QStringLiteral("TipPoolContributionsLabel"), 18, QFont::Bold);
    m_contributions = tipsharing::plainLabel(m_content, QStringLiteral("TipPoolContributions"), 18);
    meta->addWidget(m_createdLabel);
    meta->addWidget(m_created);
    meta->addStretch(1);
    meta->addWidget(m_contributionsLabel);
    meta->addWidget(m_contributions);
    column->addLayout(meta);

    // Contributor, date, amount and share, 3 : 3 : 3 : 1.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(r(12), r(8), r(12), r(8));
    // The same proportions and side margins are repeated for the rows in redraw. Change both
    // together, or the headings drift away from their columns.
    const int stretches[] = {3, 3, 3, 1};
    for (int i = 0; i < 4; ++i) {
        QLabel* head = cell(m_content, QStringLiteral("TipPoolColumn_%1").arg(i), QString(), 18, QFont::Bold);
        head->setAlignment((i >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        header->addWidget(head, stretches[i]);
        // The order matters: retranslate fills the headings by index, 0 to 3.
        m_headers.append(head);
    }
    column->addLayout(header);
    column->addWidget(tipsharing::dividerLine(m_content));

    m_noContributions = tipsharing::plainLabel(m_content, QStringLiteral("TipPoolNoContributions"), 20);
    m_noContributions->setAlignment(Qt::AlignCenter);
    setTextColour(m_noContributions, kit::grey600);
    column->addWidget(m_noContributions, 1);
    m_rowsHost = new QWidget;
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_rows->addStretch(1);
    auto* area = tipsharing::whiteScrollArea(m_content, m_rowsHost, QStringLiteral("TipPoolContributionArea"));
    column->addWidget(area, 1);

    ButtonOptions distribute;
    distribute.height = r(64);
    distribute.width = r(260);
    distribute.fontSize = 22;
    distribute.action = [this] { run([this] { return _onDistribute(); }); };
    m_distribute = new Button(distribute, m_content);
    m_distribute->setObjectName(QStringLiteral("TipPoolDistributeButton"));
    column->addWidget(m_distribute, 0, Qt::AlignRight);

    // Set up after all widgets exist, because redraw uses nearly every one of them.
    m_pool = watch(selectedTipPoolProvider, [this](const std::optional<TipPool>& pool) {
        m_pool = pool;
        redraw();
    });
    redraw();
}

// Fills the detail from m_pool. Old rows are cleared before the early return, so none are left
// over when the selection goes away.
void TipPoolDetail::redraw()
{
    m_select->setVisible(!m_pool);
    m_content->setVisible(m_pool.has_value());
    tipsharing::clearRows(m_rows);
    if (!m_pool) return;
    const TipPool& pool = *m_pool;
    const double balance = pool.getBalance();
    m_name->setText(pool.name);
    m_description->setText(pool.description);
    m_description->setVisible(!pool.description.isEmpty());
    m_created->setText(DateTimeExtension::format(pool.created.toLocal(), kStamp));
    m_contributions->setText(contributionsText(pool));
    // Found by the object name given to the scroll area in the constructor. The two strings must
    // stay equal, because the result is used directly.
    auto* area = findChild<QWidget*>(QStringLiteral("TipPoolContributionArea"));
    m_noContributions->setVisible(pool.contributions.isEmpty());
    area->setVisible(!pool.contributions.isEmpty());
    int at = 0;
    const int stretches[] = {3, 3, 3, 1};
    for (int i = 0; i < pool.contributions.size(); ++i) {
        const TipPoolTransaction& c = pool.contributions[i];
        if (i > 0) m_rows->insertWidget(at++, tipsharing::dividerLine(m_rowsHost));
        auto* row = new QWidget(m_rowsHost);
        row->setObjectName(QStringLiteral("TipPoolContributionRow_%1").arg(i));
        auto* cells = new QHBoxLayout(row);
        cells->setContentsMargins(r(12), r(12), r(12), r(12));
        const QString texts[] = {c.staff, DateTimeExtension::format(c.created.toLocal(), kStamp),
                                 MathUtils::currencyFormat(c.amount), shareText(c.amount, balance)};
        static const char* const names[] = {"Contributor", "Date", "Amount", "Share"};
        for (int k = 0; k < 4; ++k) {
            QLabel* value = cell(row, QStringLiteral("TipPool%1_%2").arg(QLatin1String(names[k])).arg(i), texts[k], 18);
            value->setAlignment((k >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            cells->addWidget(value, stretches[k]);
        }
        m_rows->insertWidget(at++, row);
    }
    // A pool with a balance of 0 or below has nothing to pay out, so the button disappears.
    m_distribute->setVisible(balance > 0);
}

// Passing the pool puts the form into edit mode. Its result is not needed here: the new name
// appears when the watched provider delivers the changed pool.
QCoro::Task<> TipPoolDetail::_onEditName()
{
    if (!m_pool) co_return;
    auto* form = new TipPoolFormDialog(context(), *m_pool);
    auto asking = form->ask();
    co_await guarded(asking);
}

QCoro::Task<> TipPoolDetail::_onDelete()
{
    if (!m_pool) co_return;
    // A copy, because the selection can change while the confirmation is open. The pool that was
    // checked and asked about is the one deleted, whatever m_pool holds by then.
    const TipPool pool = *m_pool;
    // Money still in the pool blocks the delete before anything is asked. Balances of 0 and below
    // get through.
    if (pool.getBalance() > 0) {
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.cannotDeleteWithBalance")));
        co_return;
    }
    // The server keeps who deleted a pool: nobody signed in, no delete.
    const std::optional<Staff> staff = container().notifier(staffServiceProvider)->currentStaff();
    // The nickname is what gets sent, so a signed-in person with an empty nickname is turned away
    // like nobody at all.
    const QString deletedBy = staff ? staff->nickName : QString();
    if (deletedBy.isEmpty()) {
        FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.signInRequired")));
        co_return;
    }
    auto* confirm = new ConfirmDialog(context(), text(QStringLiteral("tipPoolPage.deleteTipPool")),
                                      text(QStringLiteral("tipPoolPage.deleteConfirm")));
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    // Closing the confirmation without an answer counts as no.
    if (!yes || !*yes) co_return;
    overlays().showLoading();
    // Stays false when the call throws, so an exception and a refusal lead to the same alert
    // below. The exception's text goes to the log only.
    bool deleted = false;
    try {
        auto deleting = container().notifier(tipPoolsProvider)->deleteTipPool(pool.id, deletedBy);
        deleted = co_await guarded(deleting);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Tip pool delete failed: ") + exceptionText(e));
    }
    // Reached after success, refusal and a caught exception alike. The loading overlay goes first,
    // so that dismiss does not meet the alert.
    overlays().dismiss();
    if (!deleted) FailedAlert::show(context(), text(QStringLiteral("tipPoolPage.deleteFailed")));
}

void TipPoolDetail::_onPrint()
{
    if (!m_pool) return;
    // Not awaited, nothing reported.
    runFor(&container(), PrinterService::printTipPool(*m_pool), {}, {}, {.what = QStringLiteral("print tip pool")});
}

// The dialog works on its own copy of the pool, so a change of selection does not alter the payout
// in progress.
QCoro::Task<> TipPoolDetail::_onDistribute()
{
    if (!m_pool) co_return;
    auto* dialog = new DistributeTipPoolDialog(context(), *m_pool);
    auto asking = dialog->ask();
    co_await guarded(asking);
}

void TipPoolDetail::retranslate()
{
    m_select->setText(text(QStringLiteral("tipPoolPage.selectPool")));
    m_createdLabel->setText(text(QStringLiteral("tipPoolPage.created")) + QLatin1Char(':'));
    m_contributionsLabel->setText(text(QStringLiteral("tipPoolPage.contributions")) + QLatin1Char(':'));
    m_headers[0]->setText(text(QStringLiteral("tipPoolPage.contributor")));
    m_headers[1]->setText(text(QStringLiteral("tipPoolPage.date")));
    m_headers[2]->setText(text(QStringLiteral("tipPoolPage.amount")));
    m_headers[3]->setText(QStringLiteral("%"));
    m_noContributions->setText(text(QStringLiteral("tipPoolPage.noContributions")));
    m_distribute->setLabel(text(QStringLiteral("tipPoolPage.distribute")));
}

void TipPoolDetail::applyTheme(const AppTheme&) {}

// ---- TipPoolPage ----

int TipPoolPage::listWidth()
{
    return kListWidth;
}

TipPoolPage::TipPoolPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("TipPoolPage"));
    // Created without a parent and handed over through frame.body below.
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(w(24), h(24), w(24), h(24));
    auto* panel = new QWidget(body);
    panel->setObjectName(QStringLiteral("TipPoolPanel"));
    setKind(panel, "card8");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* list = new TipPoolList(context, panel);
    // The list keeps its fixed scaled width; the detail has the only stretch factor and takes the
    // rest of the panel.
    list->setFixedWidth(r(kListWidth));
    row->addWidget(list);
    row->addWidget(tipsharing::dividerLine(panel, Qt::Vertical));
    row->addWidget(new TipPoolDetail(context, panel), 1);
    bodyLayout->addWidget(panel);

    PosMainContent::Options frame;
    frame.body = body;
    frame.showBack = true;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}
