/*
 * Lists the devices that ZapiroService reports, sorted into order services, POS terminals and
 * others, with a card for each device. Every showing by the application starts a reload; load()
 * stores the answer and draw() rebuilds the sections from it. The stored list also serves a
 * language change, which redraws without asking again. The LoadState wraps only the list, so the
 * heading, version and support line stay in view while a request runs or after it fails.
 */
#include "ui/general/landscape_pos/pages/device_page/device_page.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "services/device/zapiro_service.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/general/landscape_pos/widgets/support_contacts.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/date_time.h"

namespace {

constexpr int kStorageGlyph = 62216;
constexpr int kDesktopGlyph = 62221;
constexpr int kPhoneGlyph = 62330;
constexpr int kTabletGlyph = 62217;
constexpr int kHandheldGlyph = 62226;
constexpr int kOthersGlyph = 62445;

// Treats an empty text like a missing one, so a card never shows a bare "IP: " or "v".
QString na(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("N/A");
}

QLabel* label(QWidget* parent, const QString& text, double size, bool bold, const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    // Device names and addresses come from outside, so they are shown literally and not read as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, bold ? QFont::Bold : -1);
    setTextColour(l, colour);
    return l;
}

}  // namespace

// Each device lands in exactly one group, in the order received. The service test comes first and
// ignores case, so ".NET Order Service" and "print service" both count as order services. The POS
// names must match exactly: "pos" goes to the others, as does a device without a type.
DevicePage::Groups DevicePage::group(const QList<DeviceInfo>& devices)
{
    Groups g;
    for (const DeviceInfo& d : devices) {
        const QString type = d.productType.value_or(QString());
        if (type.toLower().contains(QLatin1String("service")))
            g.orderServices << d;
        else if (type == QLatin1String("POS") || type == QLatin1String(".NET POS"))
            g.posTerminals << d;
        else
            g.others << d;
    }
    return g;
}

// Compares whole names, more strictly than group(): a type such as "Print Service" is listed under
// order services but gets the desktop icon.
int DevicePage::getDeviceIcon(const std::optional<QString>& productType)
{
    const QString type = productType.value_or(QString());
    if (type == QLatin1String(".NET Order Service") || type == QLatin1String("Service")) return kStorageGlyph;
    if (type == QLatin1String("Kiosk")) return kPhoneGlyph;
    if (type == QLatin1String("Tablet Order")) return kTabletGlyph;
    if (type == QLatin1String("HandPOS")) return kHandheldGlyph;
    // Anything else, a device without a type too.
    return kDesktopGlyph;
}

// Uses the same two exact service names as getDeviceIcon(). Any other device is called a terminal,
// "Terminal N/A" if its name is missing or empty.
QString DevicePage::titleOf(const DeviceInfo& device)
{
    const QString type = device.productType.value_or(QString());
    if (type == QLatin1String(".NET Order Service") || type == QLatin1String("Service"))
        return QStringLiteral("Order Service");
    return QStringLiteral("Terminal ") + na(device.terminalName);
}

// The time is converted to the local zone and written with the English locale whatever the
// interface language. AP switches hh to the 12-hour clock: 15:05 local time reads "03:05 PM".
QString DevicePage::lastUpdateOf(const DeviceInfo& device)
{
    if (!device.lastUpdate) return QStringLiteral("N/A");
    return QLocale(QLocale::English)
        .toString(device.lastUpdate->toLocal().toQDateTime(), QStringLiteral("yyyy-MM-dd hh:mm AP"));
}

DevicePage::DevicePage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("DevicePage"));
    auto* body = new QWidget;
    auto* scroll = new QScrollArea(body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    setKind(inner, "transparent");
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(w(40), h(30), w(40), h(30));
    auto* head = new QHBoxLayout;
    m_heading = label(inner, QString(), 32, true, kit::black);
    m_version = label(inner, QString(), 20, false, kit::midGrey);
    m_version->setObjectName(QStringLiteral("DevicePageVersion"));
    head->addWidget(m_heading);
    head->addStretch(1);
    head->addWidget(m_version);
    column->addLayout(head);
    m_call = label(inner, QString(), 20, false, kit::midGrey);
    m_call->setObjectName(QStringLiteral("DevicePageCall"));
    column->addWidget(m_call);
    // This box is what the LoadState shows once loaded; draw() fills its layout, and the layout
    // must exist before the first answer arrives.
    auto* listBox = new QWidget;
    setKind(listBox, "transparent");
    m_list = new QVBoxLayout(listBox);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_load = new LoadState(listBox, inner);
    m_load->setObjectName(QStringLiteral("DevicePageLoad"));
    m_load->setRetry([this] { reload(); });
    column->addWidget(m_load);
    // Takes up spare height so that a short list stays at the top.
    column->addStretch(1);
    scroll->setWidget(inner);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(scroll);

    PosMainContent::Options frame;
    frame.body = body;
    frame.backgroundColor = kit::grey100;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
    // Runs last because it writes to the labels made above. Nothing is loaded yet, so it draws no
    // sections.
    retranslate();
}

void DevicePage::showEvent(QShowEvent* event)
{
    Page::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; those keep the present list.
    if (event->spontaneous()) return;
    // Each showing asks the registry again.
    reload();
}

void DevicePage::reload()
{
    // The load state starts before the coroutine does. An answer without a list is handled inside
    // load(), while a failure of the run itself reaches the handler passed here.
    m_load->begin();
    run([this] { return load(); }, {}, [this](const RunFailure& failure) { m_load->fail(failure); },
        {.what = QStringLiteral("device list")});
}

void DevicePage::retranslate()
{
    m_heading->setText(text(QStringLiteral("pos.devicePage.connectedDevices")));
    m_version->setText(QStringLiteral("Version v") + QCoreApplication::applicationVersion());
    const QString telephone = support::telephone();
    // Without a support number the whole line is hidden, not just the number.
    m_call->setVisible(!telephone.isEmpty());
    m_call->setText(text(QStringLiteral("pos.devicePage.callForAssistance")) + QStringLiteral(": ") + telephone);
    // Section titles are translated while drawing, so a new language needs a rebuild, made from
    // the stored devices.
    if (m_loaded) draw(m_devices);
}

QCoro::Task<> DevicePage::load()
{
    m_load->setSpinnerColor(currentTheme().primary);
    auto asking = ZapiroService::fetchDevices();
    // No value means the request failed. An empty list is a valid answer and draws the three
    // sections with a count of 0.
    const std::optional<QList<DeviceInfo>> devices = co_await guarded(asking);
    // A failed ask keeps the list shown before, under the failure.
    if (!devices) {
        m_load->fail();
        co_return;
    }
    m_devices = *devices;
    // Has to be set before draw(), which stops after clearing while this is false.
    m_loaded = true;
    m_load->finish();
    draw(m_devices);
}

void DevicePage::draw(const QList<DeviceInfo>& devices)
{
    // Empties the layout before each rebuild; otherwise a reload would add a second set of
    // sections below the first. takeAt() hands over the layout item but not its widget, so the two
    // are disposed of separately. Hiding and detaching the widget takes it off the page at once,
    // although its deletion waits for the event loop.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    if (!m_loaded) return;
    const Groups groups = group(devices);
    // Adds a heading and its card grid as two consecutive items. The count follows the translated
    // title, so three members of a group titled "Others" give "Others (3)". The name becomes the
    // heading's object name.
    auto section = [&](const char* key, int glyph, const QList<DeviceInfo>& members, const char* name) {
        auto* head = new QWidget;
        head->setObjectName(QString::fromLatin1(name));
        auto* row = new QHBoxLayout(head);
        row->setContentsMargins(0, h(24), 0, h(8));
        auto* icon = new QLabel(head);
        icon->setPixmap(icons::korGlyph(glyph, r(32), kit::black));
        row->addWidget(icon);
        auto* title = label(head,
                            text(QString::fromLatin1(key)) + QStringLiteral(" (") + QString::number(members.size()) +
                                QStringLiteral(")"),
                            24, true, kit::black);
        title->setObjectName(QStringLiteral("DevicePageGroupTitle"));
        row->addWidget(title);
        row->addStretch(1);
        m_list->addWidget(head);
        m_list->addWidget(buildCardContainer(members));
    };
    // This fixed order sets the order on the page, and a group without devices keeps its heading.
    section("pos.devicePage.orderService", kStorageGlyph, groups.orderServices, "DevicePageOrderServices");
    section("pos.devicePage.posTerminals", kDesktopGlyph, groups.posTerminals, "DevicePagePosTerminals");
    section("pos.devicePage.others", kOthersGlyph, groups.others, "DevicePageOthers");
}

// Lays the cards out in rows of three, filled from the left. Index 4 goes to row 1, column 1,
// counting from 0. The last row is topped up with blank widgets: four devices get two, at columns
// 1 and 2 of row 1, while zero or six devices get none.
QWidget* DevicePage::buildCardContainer(const QList<DeviceInfo>& devices)
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(w(16));
    for (int i = 0; i < devices.size(); ++i) {
        const DeviceInfo& d = devices[i];
        auto* card = new QWidget(box);
        card->setObjectName(QStringLiteral("DevicePageCard"));
        setKind(card, "card");
        card->setAttribute(Qt::WA_StyledBackground);
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(w(20), h(16), w(20), h(16));
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(card);
        // The icon follows the device's own type, so cards within one section can differ from each
        // other and from the section's icon.
        icon->setPixmap(icons::korGlyph(getDeviceIcon(d.productType), r(48), currentTheme().primary));
        top->addWidget(icon, 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        auto* title = label(card, titleOf(d), 22, true, kit::black);
        title->setObjectName(QStringLiteral("DevicePageCardTitle"));
        names->addWidget(title);
        auto* ip = label(card, QStringLiteral("IP: ") + na(d.ipAddress), 18, false, kit::midGrey);
        ip->setObjectName(QStringLiteral("DevicePageCardIp"));
        names->addWidget(ip);
        top->addLayout(names, 1);
        auto* version = label(card, QStringLiteral("v") + na(d.version), 16, false, kit::midGrey);
        version->setObjectName(QStringLiteral("DevicePageCardVersion"));
        top->addWidget(version, 0, Qt::AlignTop | Qt::AlignRight);
        cardColumn->addLayout(top);
        auto* updated = new QHBoxLayout;
        updated->addWidget(label(card, QStringLiteral("Last Update: "), 18, true, kit::black));
        auto* when = label(card, lastUpdateOf(d), 18, false, kit::midGrey);
        when->setObjectName(QStringLiteral("DevicePageCardLastUpdate"));
        updated->addWidget(when);
        updated->addStretch(1);
        cardColumn->addLayout(updated);
        grid->addWidget(card, i / 3, i % 3);
    }
    // Cards take a third of the width also in a short last row.
    for (int i = int(devices.size()); i % 3 != 0; ++i) grid->addWidget(new QWidget(box), i / 3, i % 3);
    // Equal stretch shares the spare width evenly between the three columns.
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
    return box;
}
