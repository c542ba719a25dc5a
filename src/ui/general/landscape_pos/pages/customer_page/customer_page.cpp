/*
 * Shows the store's customers beside the form of the chosen one, both tied to a single
 * SelectedCustomer that the page creates and hands to the list and the form. Typing, the clear
 * button, the phone and refresh providers and the first load all go through search(), which
 * numbers each request so that a late reply cannot replace a newer list. Choosing a tile or row
 * sets the selection. A page opened with a phone number looks that customer up first and builds
 * the form only after the look-up succeeds; otherwise the form is there from the start.
 */
#include "ui/general/landscape_pos/pages/customer_page/customer_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_panels.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_tiles.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_info.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/debounce.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/guarded.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/shared_widgets/loading_widget.h"
#include "utils/bounded_text.h"
#include "utils/guest_text.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {
constexpr int kClearGlyph = 0xF2BA;
constexpr int kListGlyph = 0xF324;  // shown while the grid is
constexpr int kGridGlyph = 0xF325;  // shown while the list is
}  // namespace

// ---- list panel ----

CustomerPageCustomerList::CustomerPageCustomerList(ProviderContainer& container, SelectedCustomer* selected,
                                                   QWidget* parent)
    : QWidget(parent), m_container(container), m_selected(selected)
{
    setObjectName(QStringLiteral("CustomerPageCustomerList"));
    setKind(this, "panel");
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kit::w(20), kit::h(20), kit::w(20), 0);
    column->setSpacing(kit::h(16));
    auto* bar = new QHBoxLayout;
    m_title = new QLabel(this);
    setTextSize(m_title, 26, QFont::DemiBold);
    bar->addWidget(m_title);
    auto* box = new QWidget(this);
    setKind(box, "outlinedBox");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setFixedHeight(kit::h(60));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(kit::w(10), 0, kit::w(6), 0);
    m_field = new FormattedLineEdit({}, box);
    m_field->setObjectName(QStringLiteral("CustomerPageSearchField"));
    setKind(m_field, "bareField");
    setTextSize(m_field, 22);
    boxRow->addWidget(m_field, 1);
    m_clear = new GlyphButton(
        kClearGlyph, kit::h(26),
        [this] {
            // Drop the delayed search first: left pending, it would run after the clear and bring
            // back results for the old text.
            Debouncer::cancel(kSearchTag);
            m_field->setValue(QString());
            m_clear->hide();
            m_term.clear();
            search(QString(), 20, After::Nothing);
        },
        box);
    m_clear->setObjectName(QStringLiteral("CustomerPageSearchClear"));
    m_clear->setColor(kit::midGrey);
    m_clear->hide();
    boxRow->addWidget(m_clear);
    bar->addWidget(box, 1);
    m_switch = new GlyphButton(
        kListGlyph, kit::h(40), [this] { toggleView(); }, this);
    m_switch->setObjectName(QStringLiteral("CustomerPageViewSwitch"));
    m_switch->setColor(currentTheme().primary);
    bar->addWidget(m_switch);
    column->addLayout(bar);
    m_searchNote = new QLabel(this);
    m_searchNote->setObjectName(QStringLiteral("CustomerPageSearchNote"));
    m_searchNote->setTextFormat(Qt::PlainText);
    setKind(m_searchNote, "errorText");
    setTextSize(m_searchNote, 18);
    m_searchNote->hide();
    column->addWidget(m_searchNote);

    // The order matters: toggleView() uses index 0 for the tiles and index 1 for the rows.
    m_views = new QStackedLayout;
    m_grid = new CustomerTileGrid(true, this);
    m_rows = new CustomerRowList(this);
    m_views->addWidget(m_grid);
    m_views->addWidget(m_rows);
    auto* viewBox = new QWidget(this);
    viewBox->setLayout(m_views);
    viewBox->hide();  // empty until the first load
    column->addWidget(viewBox, 1);
    auto choose = [this](const Customer& c) {
        // The list entry already chosen starts no new load.
        if (m_selected && !(m_selected->value() && m_selected->value()->id == c.id)) m_selected->set(c);
    };
    connect(m_grid, &CustomerTileGrid::chosen, this, choose);
    connect(m_rows, &CustomerRowList::chosen, this, choose);

    // textEdited reports the user's edits and not text set by code, so the clear button above does
    // its own hiding, term reset and search.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_clear->setVisible(!text.isEmpty());
        // The text is captured by value because the search runs later. An emptied field goes back
        // to the first 20 customers, while a typed term is searched without a limit.
        Debouncer::run(kSearchTag, kSearchDelayMs, this, [this, text] {
            m_term = guest_text::phoneDigits(text);
            if (text.isEmpty())
                search(QString(), 20, After::Nothing);
            else
                search(m_term, std::nullopt, After::Nothing);
        });
    });

    // watch() returns the present value and calls back on later changes, so the value found at the
    // start has to be applied by hand, here and for the phone below.
    const auto map = container.watch(customerAddressMapProvider, this,
                                     [this](const CustomerAddressMapDto& s) { showMap(s.toggleMap); });
    // The first customers; the map of an earlier visit closes with them.
    search(QString(), 20, After::ResetMap);
    // Numbers shorter than four characters are ignored: "555" leaves the list as it is, "5551"
    // starts a search.
    const auto phone = container.watch(customerPhoneNumberProvider, this, [this](const std::optional<QString>& p) {
        // A phone look-up only replaces the list: nobody is chosen, so unsaved edits stay.
        if (p && p->size() >= 4) {
            m_term = *p;
            search(*p, std::nullopt, After::Nothing);
        }
    });
    // A phone already present overtakes the first load: that was search 1, this is search 2, so
    // the reply to 1 is not shown. The map reset asked for by search 1 still happens, because
    // runSearch() does it before comparing numbers.
    if (phone && phone->size() >= 4) {
        m_term = *phone;
        search(*phone, std::nullopt, After::Nothing);
    }
    // A refresh repeats the term in use, with the limit of 20 just for the unfiltered list. A lone
    // match is set again even when that customer is already chosen, unlike a tap, so the selection
    // takes the record just read.
    container.watch(commonRefreshKeyProvider, this, [this](const QString&) {
        search(m_term, m_term.isEmpty() ? std::optional<int>(20) : std::nullopt, After::SelectSingle);
    });
    // Comes after the search bar and both views exist, since an open map is raised above them.
    showMap(map.toggleMap);
    retranslate();
}

void CustomerPageCustomerList::search(QString term, std::optional<int> limit, After after)
{
    // The number is taken when the search starts, not when it ends, so the highest one belongs to
    // the latest request whatever order the replies arrive in.
    runFor(this, runSearch(std::move(term), limit, after, ++m_searches));
}

QCoro::Task<> CustomerPageCustomerList::runSearch(QString term, std::optional<int> limit, After after, int number)
{
    // Both outcomes continue on the same path after the try block: a failure becomes an empty list
    // plus the flag that shows the note.
    QList<Customer> found;
    bool failed = false;
    try {
        CloudService cloud;
        auto searching = cloud.getCustomersBySearchTerm(term, limit);
        found = co_await guardedBy(this, searching);
    } catch (const std::exception&) {
        found.clear();  // no list: an empty one
        failed = true;
    }
    // A failed search says so once, beside the field, not in an alert per pause in typing.
    if (failed) failure_notice::spoke();
    // Must stay ahead of the number check: the map of an earlier visit has to close even if a
    // newer search has made this one's list out of date.
    if (after == After::ResetMap) m_container.notifier(customerAddressMapProvider)->resetCustomerAddressMap();
    // With searches 4 and 5 under way, m_searches is 5; whenever the reply to 4 arrives, 4 differs
    // from 5 and its customers, note and selection are dropped.
    if (number != m_searches) co_return;  // only the newest search shows
    // The text is set on success too, and visibility alone decides whether it is seen. A later
    // success therefore hides the note of an earlier failure.
    m_searchNote->setText(Translator::tr(QStringLiteral("customerPage.searchFailed")));
    m_searchNote->setVisible(failed);
    show(found);
    if (after == After::SelectSingle && found.size() == 1 && m_selected) m_selected->set(found.front());
}

void CustomerPageCustomerList::show(QList<Customer> customers)
{
    // Both views are filled whichever one is in front, so toggleView() only has to switch the
    // index and needs no new search.
    m_customers = std::move(customers);
    m_grid->setCustomers(m_customers);
    m_rows->setCustomers(m_customers);
    m_loaded = true;
    // The tiles were created as children of this panel, but setLayout() on the box moved them into
    // it, so their parent is the hidden box that holds both views.
    if (auto* box = m_grid->parentWidget()) box->show();
}

void CustomerPageCustomerList::toggleView()
{
    m_listView = !m_listView;
    m_views->setCurrentIndex(m_listView ? 1 : 0);
    // The switch shows the view it leads to, so each toggle builds a new button with the other
    // glyph.
    auto* fresh = new GlyphButton(
        m_listView ? kGridGlyph : kListGlyph, kit::h(40), [this] { toggleView(); }, this);
    fresh->setObjectName(QStringLiteral("CustomerPageViewSwitch"));
    fresh->setColor(currentTheme().primary);
    // Reaches the search bar as the first item of the panel's column; another item placed above
    // the bar would break this.
    layout()->itemAt(0)->layout()->replaceWidget(m_switch, fresh);
    // Deletion is deferred because this runs inside the old button's own click handler.
    m_switch->deleteLater();
    m_switch = fresh;
}

void CustomerPageCustomerList::showMap(bool shown)
{
    // Closing an absent map does nothing, as deleting null is allowed. After a real delete the
    // QPointer turns null, and the next opening builds a new map.
    if (!shown) {
        delete m_map.data();
        return;
    }
    if (m_map) return;
    m_map = new CustomerInfoAddressMap(m_container, this);
    // The map lies over the whole panel outside its layout, so nothing sizes it automatically;
    // resizeEvent() repeats this geometry.
    m_map->setGeometry(rect());
    m_map->show();
    m_map->raise();
}

void CustomerPageCustomerList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_map) m_map->setGeometry(rect());
}

void CustomerPageCustomerList::retranslate()
{
    m_title->setText(Translator::tr(QStringLiteral("pos.customerPage.customerProfiles")));
}

void CustomerPageCustomerList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// ---- page ----

CustomerPage::CustomerPage(const PageContext& context, std::optional<QString> customerPhoneNumber) : Page(context)
{
    setObjectName(QStringLiteral("CustomerPage"));
    // Created before the list and the form, which both receive it.
    m_selected = new SelectedCustomer(this);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_list = new CustomerPageCustomerList(container(), m_selected, body);
    // The list takes 11/26 of the screen width: on a 1920 wide screen, 812 pixels. The form gets
    // the rest through its stretch.
    m_list->setFixedWidth(qRound(kit::screenSize().width() * 11 / 26));
    row->addWidget(m_list);
    auto* rule = new QWidget(body);
    rule->setFixedWidth(2);
    setKind(rule, "primaryRule");
    rule->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(rule);
    m_right = new QWidget(body);
    setKind(m_right, "panel");
    m_right->setAttribute(Qt::WA_StyledBackground);
    m_rightColumn = new QVBoxLayout(m_right);
    m_rightColumn->setContentsMargins(0, 0, 0, 0);
    // A customer asked for by phone loads where their details show, with the kit's bound and Retry.
    m_load = new LoadState(m_right, body);
    m_load->setObjectName(QStringLiteral("CustomerPageLoad"));
    row->addWidget(m_load, 1);

    PosMainContent::Options frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    if (customerPhoneNumber) {
        // Retry keeps its own copy of the number, since the constructor's argument is gone by the
        // time it is pressed. It is set before the first look-up so that a failure there can
        // already use it.
        m_load->setRetry([this, phone = *customerPhoneNumber] { run(_setDefaultCustomer(phone)); });
        run(_setDefaultCustomer(*customerPhoneNumber));
    } else {
        showInfo();
    }
}

// The number is taken by value so that the coroutine still owns it after waiting for the cloud.
QCoro::Task<> CustomerPage::_setDefaultCustomer(QString phone)
{
    // The attempt number goes back with fail() or finish(), tying each result to the look-up it
    // came from.
    const int attempt = m_load->begin();
    QList<Customer> found;
    try {
        CloudService cloud;
        auto searching = cloud.getCustomersBySearchTerm(guest_text::phoneDigits(phone));
        found = co_await guarded(searching);
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Customer look-up by phone failed: ") + exceptionText(e));
        m_load->fail(std::current_exception(), attempt);
        // On failure the selection stays untouched and no form is built; a later successful retry
        // does both.
        co_return;
    }
    m_load->finish(false, attempt);
    // The selection is set before the form is created, so the form finds it in place. Several
    // matches give the first one; no match gives an empty selection, and the form still appears.
    m_selected->set(found.isEmpty() ? std::nullopt : std::optional<Customer>(found.front()));
    showInfo();
}

void CustomerPage::showInfo()
{
    // Keeps a repeated look-up from adding a second form to the column.
    if (m_info) return;
    m_info = new CustomerPageCustomerInfo(context(), m_selected, m_right);
    m_rightColumn->addWidget(m_info);
}
