/*
 * Shows the kiosk's idle screen, with advertising pictures or a logo above, and the language
 * choice and start area below. A tap on the pictures and a tap on the start area both end in
 * _startClick, and startOrder then opens the stay-or-go page or makes the order itself. The page
 * follows three providers: the store snapshot rebuilds the pictures, the language code moves the
 * footer's highlight, and the initial load switches the load state. The gear lies outside the
 * loaded content and opens the settings after an access code.
 */
#include "ui/general/portrait_kiosk/pages/home_page/kiosk_home_page.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "providers/config_sync.h"
#include "providers/shared_state_providers.h"
#include "services/kiosk/kiosk_access_code.h"
#include "services/kiosk/kiosk_ads.h"
#include "services/orvo/order_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "services/theme/language_utils.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_ad_carousel.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_order_start.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_page.h"
#include "ui/general/portrait_kiosk/widgets/portrait_kiosk_routes.h"
#include "ui/general/portrait_kiosk/widgets/powered_by_korvessa.h"
#include "ui/kit/icons.h"
#include "ui/kit/load_state.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/card_journal_notice.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shared_widgets/network_picture.h"
#include "ui/shared_widgets/passcode_widget.h"
#include "ui/shell/busy_press.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

constexpr int kSettingGlyph = 0xF30D;

// A flat button that paints a text or a glyph; the footer's languages and the gear.
class KioskFlatButton : public QAbstractButton {
public:
    KioskFlatButton(QString name, std::function<void()> action, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(std::move(name));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(this, &QAbstractButton::clicked, this, std::move(action));
    }
    QSize sizeHint() const override { return {qRound(kit::wf(200)), qRound(kit::hf(100))}; }
    // Zero means the button draws its text. These fields are plain values, so code that changes
    // one on a visible button must call update itself, as setChosen does.
    int glyph = 0;
    bool chosen = false;
    bool underline = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const AppTheme& theme = currentTheme();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A glyph button stops here: it takes the largest centred square and ignores the text, the
        // chosen colour and the underline.
        if (glyph) {
            const int size = std::min(width(), height());
            p.drawPixmap((width() - size) / 2, (height() - size) / 2, icons::korGlyph(glyph, size, kit::grey500));
            return;
        }
        const QColor colour = chosen ? theme.primary : kit::grey500;
        QFont font = p.font();
        // Qt refuses a pixel size of zero or less, which rounding could give on a very small
        // window.
        font.setPixelSize(std::max(1, qRound(kit::spf(40))));
        font.setBold(chosen);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (chosen && underline) {
            const double barW = kit::wf(160);
            const double barH = kit::hf(8);
            p.setPen(Qt::NoPen);
            p.setBrush(theme.primary);
            // The bar is centred and sits its own height above the bottom edge. A radius of half
            // its height makes the ends round.
            p.drawRoundedRect(QRectF((width() - barW) / 2, height() - barH - kit::hf(8), barW, barH), barH / 2,
                              barH / 2);
        }
    }
};

// The whole start area is one tap target.
class KioskStartArea : public QAbstractButton {
public:
    KioskStartArea(std::function<void()> action, QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("KioskHomePageStart"));
        connect(this, &QAbstractButton::clicked, this, std::move(action));
    }

protected:
    // QAbstractButton leaves paintEvent pure virtual, so an override is needed even though the
    // area draws nothing; what the guest sees are the labels laid inside it.
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

// ---- KioskHomePageAdImage ----

KioskHomePageAdImage::KioskHomePageAdImage(QStringList urls, QString logoUrl, std::function<void()> onTap,
                                           QWidget* parent)
    : QWidget(parent), m_logoUrl(std::move(logoUrl)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("KioskHomePageAdImage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without pictures no carousel is made, and paintEvent draws the store's logo in its place.
    if (!urls.isEmpty()) {
        m_carousel = new KioskAdCarousel(std::move(urls), true, this);
        column->addWidget(m_carousel);
    }
}

void KioskHomePageAdImage::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    // Accepting the press makes this widget the one that receives the matching release.
    event->accept();
}

void KioskHomePageAdImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A tap needs both the press and the release inside the picture, so a finger that slides off
    // starts nothing. The flag is cleared before the callback runs, which leaves no stale press
    // behind if the callback changes the page.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tap && m_onTap) m_onTap();
}

void KioskHomePageAdImage::paintEvent(QPaintEvent*)
{
    if (m_carousel || m_logoUrl.isEmpty()) return;
    const QPixmap logo = networkpicture::pictureFor(m_logoUrl, this);
    // A logo that isn't available yet, or can't be had, leaves the area blank.
    if (logo.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize box(qRound(kit::wf(400)), qRound(kit::hf(400)));
    // Fits the logo into the box without distorting it, also enlarging a small one. At a scale of
    // one, an 800 by 400 logo becomes 400 by 200 and is then centred.
    const QSize fitted = logo.size().scaled(box, Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), logo);
}

// ---- KioskHomePageFooter ----

KioskHomePageFooter::KioskHomePageFooter(std::function<void()> onStart, std::function<void(int)> onLanguage,
                                         QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KioskHomePageFooter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* languages = new QWidget(this);
    languages->setFixedHeight(qRound(kit::hf(110)));
    auto* row = new QHBoxLayout(languages);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The buttons report 1 and 2, the numbers chooseLanguage and the language provider use, while
    // setChosen counts from 0. The page does the conversion.
    auto* english = new KioskFlatButton(
        QStringLiteral("KioskHomePageEnglish"), [onLanguage] { onLanguage(1); }, languages);
    english->underline = true;
    english->setText(QStringLiteral("English"));
    auto* second = new KioskFlatButton(
        QStringLiteral("KioskHomePageSecondLanguage"), [onLanguage] { onLanguage(2); }, languages);
    // No text is set here, because the second language's name isn't fixed like the first;
    // retranslate fills it in.
    second->underline = true;
    auto* divider = new QWidget(languages);
    divider->setObjectName(QStringLiteral("KioskHomePageLanguageDivider"));
    divider->setFixedSize(qMax(1, qRound(kit::wf(2))), qRound(kit::hf(60)));
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, kit::grey300);
    divider->setPalette(pal);
    row->addWidget(english, 1);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addWidget(second, 1);
    m_english = english;
    m_second = second;
    column->addWidget(languages);

    m_start = new KioskStartArea(std::move(onStart), this);
    // 15 percent of a 1920 high design, which is 288 units before scaling.
    m_start->setFixedHeight(qRound(kit::hf(1920 * 0.15)));
    auto* startColumn = new QVBoxLayout(m_start);
    startColumn->setContentsMargins(0, 0, 0, 0);
    startColumn->setSpacing(0);
    m_tapOrder = kiosklook::label(m_start, QStringLiteral("KioskHomePageTapOrder"), 77, QFont::ExtraBold,
                                  currentTheme().primary, Qt::AlignCenter);
    // Lets a tap on the words go to the start area beneath, so the whole area acts as one button.
    // The label below needs the same.
    m_tapOrder->setAttribute(Qt::WA_TransparentForMouseEvents);
    startColumn->addWidget(m_tapOrder, 1);
    auto* powered = new PoweredByKORVESSA(m_start);
    powered->setAttribute(Qt::WA_TransparentForMouseEvents);
    startColumn->addWidget(powered);
    column->addWidget(m_start);
}

// Takes 0 for English and 1 for the second language; another value highlights neither. The casts
// hold because the constructor creates both buttons as KioskFlatButton.
void KioskHomePageFooter::setChosen(int chosen)
{
    m_chosen = chosen;
    static_cast<KioskFlatButton*>(m_english)->chosen = chosen == 0;
    static_cast<KioskFlatButton*>(m_second)->chosen = chosen == 1;
    m_english->update();
    m_second->update();
}

void KioskHomePageFooter::retranslate()
{
    m_second->setText(LanguageUtils::getSecondLanguage());
    m_tapOrder->setText(Translator::tr(QStringLiteral("kiosk.startPage.tapOrder")));
    const bool spanish = Translator::language() == QLatin1String("es-MX");
    // The Spanish text gets a smaller size to fit its line. The size is set on every call, so
    // switching back to another language restores 77.
    setTextSize(m_tapOrder, spanish ? 45 : 77, QFont::ExtraBold);
}

// ---- KioskHomePage ----

KioskHomePage::KioskHomePage(const PageContext& context) : Page(context)
{
    // Card money an earlier run left unrecorded: staff see it where the guests start.
    CardJournalNotice::showOnStart(context);
    setObjectName(QStringLiteral("KioskHomePage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* adArea = new QWidget(m_content);
    m_adHolder = new QVBoxLayout(adArea);
    m_adHolder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(adArea, 1);
    m_footer =
        new KioskHomePageFooter([this] { _startClick(); }, [this](int index) { chooseLanguage(index); }, m_content);
    column->addWidget(m_footer);
    m_load = kiosklook::loadState(m_content, this, QStringLiteral("KioskHomePageLoad"));
    m_load->setRetry([this] { reload(); });
    page->addWidget(m_load);

    // On the page over the load state, not in its content: staff reach the settings also when
    // the load failed.
    auto* gear = new KioskFlatButton(
        QStringLiteral("KioskHomePageSetting"), [this] { _settingOnClicked(); }, this);
    gear->glyph = kSettingGlyph;
    gear->setFixedSize(r(70), r(70));
    m_gear = gear;

    // Needs m_adHolder and m_gear to exist, since it fills the one and raises the other. The first
    // build is done directly; the watch below handles later snapshots.
    buildAdArea();
    watch(storeSnapshotProvider, [this](const StoreSnapshotPtr&) { buildAdArea(); });
    // watch also returns the present value, which sets the first highlight. The provider counts
    // from 1 and the footer from 0, so 2 becomes 1 and marks the second language.
    m_footer->setChosen(watch(languageCodeProvider, [this](int language) { m_footer->setChosen(language - 1); }) - 1);
    const auto load =
        watch(kioskHomeInitialLoadProvider, [this](const AsyncValue<bool>& value) { showLoaded(!value.isLoading()); });
    showLoaded(!load.isLoading());
}

bool KioskHomePage::isLoading() const
{
    return m_load->isLoading();
}

void KioskHomePage::showLoaded(bool loaded)
{
    // Whatever the initial load answered, the home page shows (its failure is the load's toast);
    // only a load that outlives the bound shows the failure in place, with Retry.
    if (!loaded) {
        // A further loading notice during a load must not begin it again, or the time bound would
        // start over.
        if (!m_load->isLoading()) m_load->begin();
    } else {
        m_load->finish();
    }
}

void KioskHomePage::reload()
{
    // Nothing is awaited here: the new load reports through the watch set up in the constructor,
    // which calls showLoaded.
    container().invalidate(kioskHomeInitialLoadProvider);
}

void KioskHomePage::buildAdArea()
{
    const auto data = storeData();
    // The old picture area may be the widget whose tap is being handled right now, so its deletion
    // is left to the event loop. The new one is built from the current snapshot in full, pictures,
    // logo and tap action.
    if (m_ad) m_ad->deleteLater();
    m_ad = new KioskHomePageAdImage(
        kioskads::imageUrls(data.get(), kioskads::kHomeImage), kioskads::logoUrl(data.get()), [this] { _startClick(); },
        m_adHolder->parentWidget());
    m_adHolder->addWidget(m_ad);
    // The gear stays over the pictures (and the load's failure), at their top right corner.
    m_gear->raise();
    // At a scale of one the gear is 70 wide, so its left edge is at 1080 - 70 - 20 = 990, which
    // leaves 20 units to the right edge.
    m_gear->move(w(1080) - m_gear->width() - w(20), h(20));
}

void KioskHomePage::retranslate()
{
    m_footer->retranslate();
}

void KioskHomePage::chooseLanguage(int index)
{
    QString code = QStringLiteral("en_US");
    // The second button means whatever language the store has set, and zh-Hant when it has set
    // none. Any index other than 2 gives English.
    if (index == 2) code = LanguageUtils::storeSecondLanguage().value_or(QStringLiteral("zh-Hant"));
    switchInterfaceLanguage(window(), code);
    // The highlight isn't set here; the provider's watch moves it, so the footer also follows a
    // language change made elsewhere.
    container().notifier(languageCodeProvider)->setLanguageCode(index);
}

void KioskHomePage::_startClick()
{
    // Drops taps while an order is already being started, before any new work is queued.
    if (m_press.held()) return;
    run([this] { return startOrder(); }, {}, {}, {.what = QStringLiteral("kiosk start order")});
}

QCoro::Task<> KioskHomePage::startOrder()
{
    const auto data = storeData();
    // Without the store's self-order settings it can't be known how an order should begin, so the
    // guest gets a message and no order is made.
    if (!data || !data->selfOrderSetting) {
        overlays().showMessage(QStringLiteral("Please check your network."), ToastPosition::Center);
        co_return;
    }
    const SelfOrderSetting& setting = *data->selfOrderSetting;
    // The stay-or-go page takes over from here, and no order is made before the guest has chosen.
    // An unset option counts as off.
    if (setting.showStayToGo.value_or(false)) {
        router().push(kioskroute::kStayTogo);
        co_return;
    }
    if (!setting.enableRewards.value_or(false)) LogService::info(QStringLiteral("start page new order"));
    // A second tap while the order is being made would make a second order.
    const std::optional<BusyPress> press = BusyPress::take(m_press, &overlays());
    // Empty when another tap holds the press already. Otherwise the press stays in this local
    // until the order start has finished, and _startClick turns further taps away meanwhile.
    if (!press) co_return;
    // With no stay-or-go question asked, the order is started as "to go".
    auto starting = kioskorderstart::start(context(), QStringLiteral("to go"));
    co_await guarded(starting);
}

void KioskHomePage::_settingOnClicked()
{
    run([this] { return askAccessCode(); }, {}, {}, {.what = QStringLiteral("kiosk access code")});
}

QCoro::Task<> KioskHomePage::askAccessCode()
{
    auto* dialog = new PasscodeDialog(context(), PasscodeDialog::Form::Box);
    auto asking = dialog->ask();
    const std::optional<QString> typed = co_await guarded(asking);
    // A dialog closed without a code and a wrong code end the same way: nothing opens and no
    // message is shown here.
    if (!typed || !kioskaccess::matches(*typed)) co_return;
    openKioskSettings(context());
}
