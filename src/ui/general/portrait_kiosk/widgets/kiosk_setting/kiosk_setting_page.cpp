/*
 * Builds the kiosk's settings dialog: a title bar, a column of tabs and a footer with the exit
 * button. The constructor describes each tab by a title and a factory and hands the list to
 * SettingsTabsPage, which does the switching. Each factory returns a FreshTab, a holder that
 * builds its real page when it is shown, so the reader or server state a tab displays is read
 * again on each visit. The home icon leaves the settings by replacing the route stack, and the
 * exit button opens a warning over them.
 */
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_page.h"
#include "utils/translator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "platform/run_for.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_look.h"
#include "ui/general/portrait_kiosk/widgets/kiosk_setting/kiosk_setting_tabs.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/exit_warning_view.h"
#include "ui/shared_widgets/settings_tabs.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"

namespace {

constexpr int kHomeGlyph = 0xF358;
const QString kSignOutImage = QStringLiteral("images/sign-out.svg");

// Draws one glyph as a centred square as large as the shorter side allows: 80 x 56 gives a 56
// glyph starting at x = 12. It has no size hint of its own, so whoever creates it must set its
// size.
class KioskGlyphButton : public QAbstractButton {
public:
    KioskGlyphButton(int glyph, QColor colour, QString name, QWidget* parent)
        : QAbstractButton(parent), m_glyph(glyph), m_colour(std::move(colour))
    {
        setObjectName(std::move(name));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int size = std::min(width(), height());
        p.drawPixmap((width() - size) / 2, (height() - size) / 2, icons::korGlyph(m_glyph, size, m_colour));
    }

private:
    int m_glyph;
    QColor m_colour;
};

// "Exit" with the sign-out mark, in the primary colour.
class KioskExitButton : public QAbstractButton {
public:
    // Text and size are settled at construction, while the colour is read from the theme at each
    // paint.
    explicit KioskExitButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("KioskSettingPageExit"));
        setText(Translator::tr(QStringLiteral("kiosk.settings.exit")));
        setFixedSize(qRound(kit::wf(200)), qRound(kit::hf(70)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor primary = currentTheme().primary;
        QPainter p(this);
        const int glyph = qRound(kit::rf(44));
        p.drawPixmap(0, (height() - glyph) / 2, icons::tinted(kSignOutImage, glyph, primary));
        QFont font = p.font();
        font.setPixelSize(std::max(1, qRound(kit::spf(32))));
        font.setBold(true);
        p.setFont(font);
        p.setPen(primary);
        // The text starts after the mark and a gap: at a scale of 1 that is 44 + 12 = 56 from the
        // left.
        p.drawText(rect().adjusted(glyph + qRound(kit::wf(12)), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
};

// The page of a tab, made again each time the tab comes into view: the settings host keeps its
// views, the kiosk's tabs start afresh (the Terminal tab scans again).
class FreshTab : public QWidget {
public:
    using Make = std::function<QWidget*()>;
    // Nothing is made yet; until the first show content() is null.
    FreshTab(QString name, Make make) : m_make(std::move(make))
    {
        setObjectName(std::move(name));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(qRound(kit::wf(40)), qRound(kit::hf(20)), qRound(kit::wf(40)), qRound(kit::hf(20)));
    }
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // A spontaneous show comes from the window system, as when the window is restored. The tab
        // was not reopened then, and rebuilding would throw away what the guest or staff had half
        // typed.
        if (event->spontaneous()) return;
        // Deleted later rather than at once, since events for the old page may still be under way.
        if (m_content) m_content->deleteLater();
        m_content = m_make();
        layout()->addWidget(m_content);
    }

private:
    Make m_make;
    QWidget* m_content = nullptr;
};

}  // namespace

KioskSettingPage::KioskSettingPage(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("KioskSettingPage"));
    setDismissible(false);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("KioskSettingPageTitleBar"));
    m_bar->setAutoFillBackground(true);
    m_bar->setFixedHeight(h(100));
    auto* barRow = new QHBoxLayout(m_bar);
    barRow->setContentsMargins(w(24), 0, w(24), 0);
    barRow->setSpacing(w(20));
    auto* home = new KioskGlyphButton(kHomeGlyph, kit::white, QStringLiteral("KioskSettingPageHome"), m_bar);
    home->setFixedSize(r(56), r(56));
    connect(home, &QAbstractButton::clicked, this, [this] { returnToMain(); });
    barRow->addWidget(home);
    // Without a stored branch, or with one that has no name, the title ends in empty brackets.
    const auto branch = LocalStorage::branch();
    m_title = kiosklook::label(m_bar, QStringLiteral("KioskSettingPageTitle"), 36, QFont::Bold, kit::white);
    m_title->setText(Translator::tr(QStringLiteral("kiosk.settings.systemSettings")) + QStringLiteral(" (") +
                     (branch ? branch->name.value_or(QString()) : QString()) + QStringLiteral(")"));
    barRow->addWidget(m_title, 1);
    column->addWidget(m_bar);

    // The tab factories run after this constructor has returned, so they hold their own copy of
    // the context and not the reference parameter.
    const PageContext c = context;
    // One label serves twice: "Terminal" gives the translation key "kiosk.settings.terminal" and
    // the object name "TerminalTab". Changing a label therefore also changes the key that is
    // looked up.
    auto tab = [c](const char* label, std::function<QWidget*()> make) {
        SettingsTab t;
        t.title = Translator::tr(QStringLiteral("kiosk.settings.") + QString::fromLatin1(label).toLower());
        t.fixedTitle = true;
        // Has to return a FreshTab, because currentView() casts the tab's view to that type to
        // reach the page inside.
        t.make = [name = QString::fromLatin1(label) + QStringLiteral("Tab"), make](const PageContext&) {
            return new FreshTab(name, make);
        };
        return t;
    };
    QList<SettingsTab> tabs;
    tabs << tab("Terminal", [c] { return new TerminalView(c); });
    SettingsTab printers = tab("Printers", [c] { return new PrinterView(c); });
    // Given as a function, so the tab list asks for the device brand itself instead of being
    // handed a fixed answer.
    printers.shown = [] { return LocalStorage::deviceBrand() != QLatin1String("sunmi"); };
    tabs << printers;
    tabs << tab("Payment", [c] { return new PaymentView(c); });
    tabs << tab("About", [] { return new AboutView; });
    m_tabs = new SettingsTabsPage(context, std::move(tabs), SettingsTabsPage::Bar::Left, this);
    m_tabs->setObjectName(QStringLiteral("KioskSettingPageTabs"));

    auto* footer = new QWidget;
    auto* footerRow = new QHBoxLayout(footer);
    footerRow->setContentsMargins(w(24), h(10), w(24), h(16));
    auto* exit = new KioskExitButton(footer);
    // The lambda captures only this, and the constructor's parameter would hide the method of the
    // same name, hence this->context().
    connect(exit, &QAbstractButton::clicked, this, [this] { overlays().open(new ExitWarningView(this->context())); });
    footerRow->addWidget(exit);
    footerRow->addStretch(1);
    m_tabs->setFooter(footer);
    column->addWidget(m_tabs, 1);
}

// The full screen width in real pixels, with a height given in design units.
QSize KioskSettingPage::sizeHint() const
{
    return {qRound(kit::screenSize().width()), h(1024)};
}

// The bar fills its background from its palette's Window role, so changing that role recolours it
// with the theme.
void KioskSettingPage::applyTheme(const AppTheme& theme)
{
    QPalette pal = m_bar->palette();
    pal.setColor(QPalette::Window, theme.primary);
    m_bar->setPalette(pal);
}

QStringList KioskSettingPage::tabLabels() const
{
    QStringList labels;
    for (const auto& t : m_tabs->tabs()) labels << t.title;
    return labels;
}

int KioskSettingPage::currentTab() const
{
    return m_tabs->currentIndex();
}

// A focused field inside the dialog gives up focus before the switch, so that typing does not go
// on into a tab that is no longer in view. Focus outside the dialog is left alone.
void KioskSettingPage::selectTab(int index)
{
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
    runFor(this, m_tabs->select(index), {}, {}, {.what = QStringLiteral("kiosk settings tab")});
}

// Null when the selected tab has no FreshTab view, or when that view has not been shown yet.
QWidget* KioskSettingPage::currentView() const
{
    auto* holder = dynamic_cast<FreshTab*>(m_tabs->view(m_tabs->currentIndex()));
    return holder ? holder->content() : nullptr;
}

void KioskSettingPage::returnToMain()
{
    // Replacing the stack closes the dialogs over the pages, this one too.
    router().replaceAll(kioskroute::kMain);
}

void openKioskSettings(const PageContext& context)
{
    context.overlays->open(new KioskSettingPage(context));
}
