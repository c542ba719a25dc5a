/*
 * Searches customers by text and shows the matches as tiles, under a panel that comes and goes
 * with the map state. A search starts from typing in the box, after a delay, or from a number
 * published in the phone provider. Both ways meet in one numbered search, so that a late answer
 * cannot replace a newer one. The box also mirrors the shared phone text in both directions.
 */
#include "ui/general/landscape_pos/widgets/customer_info/customer_search_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_panels.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_tiles.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "utils/translator.h"

namespace {
constexpr int kClearGlyph = 0xF2BA;  // the close cross
}  // namespace

CustomerSearchView::CustomerSearchView(ProviderContainer& container, SharedText* phone,
                                       std::function<void(const Customer&)> choose, QWidget* parent)
    : QWidget(parent), m_container(container), m_phone(phone), m_choose(std::move(choose))
{
    setObjectName(QStringLiteral("CustomerSearchView"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(20), kit::h(20), kit::w(20), 0);
    column->setSpacing(kit::h(16));

    auto* box = new QWidget(this);
    setKind(box, "outlinedBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(kit::h(60));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kit::w(12), 0, kit::w(8), 0);
    m_field = new FormattedLineEdit({}, box);
    m_field->setObjectName(QStringLiteral("SearchCustomerInputField"));
    setKind(m_field, "bareField");
    setTextSize(m_field, 22);
    row->addWidget(m_field, 1);
    m_clear = new GlyphButton(
        kClearGlyph, kit::h(26),
        [this] {
            // The program empties it: no typing, no search.
            m_field->setValue(QString());
            if (m_phone) m_phone->set(QString(), m_field);
            // Hidden here as well as in the handler of the shared text, because that handler is
            // not connected when the view has no shared text.
            m_clear->hide();
        },
        box);
    m_clear->setObjectName(QStringLiteral("SearchCustomerClearButton"));
    m_clear->setColor(kit::midGrey);
    m_clear->hide();
    row->addWidget(m_clear);
    column->addWidget(box);

    m_grid = new CustomerTileGrid(false, this);
    connect(m_grid, &CustomerTileGrid::chosen, this, [this](const Customer& c) {
        if (m_choose) m_choose(c);
        if (QWidget* focused = window()->focusWidget()) focused->clearFocus();
    });
    column->addWidget(m_grid, 1);

    if (m_phone) {
        m_field->setValue(m_phone->text());
        m_clear->setVisible(!m_phone->text().isEmpty());
        connect(m_phone, &SharedText::changed, this, [this](const QString& text, QObject* source) {
            if (source != m_field) m_field->setValue(text);
            m_clear->setVisible(!text.isEmpty());
        });
    }
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_phone) m_phone->set(text, m_field);
        m_clear->setVisible(!text.isEmpty());
        onTyped(text);
    });

    // The callback covers later changes, and the returned value covers a number published before
    // this view existed. A cleared or shorter number starts no search and leaves the tiles as they
    // are.
    const auto lookup = container.watch(customerPhoneNumberProvider, this, [this](const std::optional<QString>& phone) {
        const QString text = phone.value_or(QString());
        if (text.size() >= 3) search(text);
    });
    if (lookup && lookup->size() >= 3) search(*lookup);

    // Same pattern as the phone: the panel follows later changes, and the returned state opens it
    // at once if the map is already on.
    const auto map = container.watch(customerAddressMapProvider, this,
                                     [this](const CustomerAddressMapDto& state) { showPanel(state.toggleMap); });
    showPanel(map.toggleMap);
    m_field->setPlaceholderText(Translator::tr(QStringLiteral("customerInfo.searchKeyword")));
}

// Three characters are the least that is searched. A shorter text, once the delay has passed,
// empties the grid instead.
void CustomerSearchView::onTyped(const QString& text)
{
    Debouncer::run(kSearchTag, kSearchDelayMs, this, [this, text] {
        if (text.size() >= 3) {
            search(text);
        } else {
            ++m_searches;  // an answer still out for a longer text is no longer wanted
            m_grid->setCustomers({});
        }
    });
}

// The counter goes up before the request starts. If searches 4 and 5 are both out, m_searches is
// 5, so the answer to 4 is dropped whenever it arrives.
void CustomerSearchView::search(const QString& text)
{
    runFor(this, runSearch(text, ++m_searches));
}

// `text` is taken by value so that the coroutine owns its copy: the caller's string may be gone by
// the time the request is resumed. The service object likewise lives in the coroutine until the
// answer is in.
QCoro::Task<> CustomerSearchView::runSearch(QString text, int number)
{
    try {
        CloudService cloud;
        auto searching = cloud.getCustomersBySearchTerm(text);
        QList<Customer> found = co_await guardedBy(this, searching);
        // Only the newest search's answer is shown.
        if (number != m_searches) co_return;
        m_grid->setCustomers(std::move(found));
    } catch (const std::exception& e) {
        // The list stays as it was.
        qDebug().noquote() << QStringLiteral("Customer search failed: ") + QString::fromUtf8(e.what());
    }
}

// Can be called repeatedly with the same value, as any change of the map state leads here. An open
// panel is kept, along with its travel mode, and deleting resets the QPointer, so the next call
// with true builds a new one.
void CustomerSearchView::showPanel(bool shown)
{
    if (!shown) {
        delete m_panel.data();
        return;
    }
    if (m_panel) return;
    const bool routeOnly =
        LocalStorage::deviceBrand() == QLatin1String("wiseasy") && LocalStorage::deviceModel() == QLatin1String("t2");
    if (routeOnly)
        m_panel = new CustomerDeliveryInfo(m_container, this);
    else
        m_panel = new CustomerInfoAddressMap(m_container, this);
    // The panel is in no layout, so its geometry is set by hand here and again on each resize. It
    // needs an explicit show() because Qt does not show a child added to an already visible
    // parent.
    m_panel->setGeometry(rect());
    m_panel->show();
    m_panel->raise();
}

void CustomerSearchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_panel) m_panel->setGeometry(rect());
}

void CustomerSearchView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_field->setPlaceholderText(Translator::tr(QStringLiteral("customerInfo.searchKeyword")));
    QWidget::changeEvent(event);
}
