/*
 * Switches the interface between English and the store's second language, from two painted buttons
 * that each open an overlay with the two choices. Both buttons end in tablet_language::switchTo(),
 * which sets the interface locale and then the language index: 1 for English, 2 for the second
 * language. HomePageLanguageDropdown maps the picked label to a locale itself, while
 * LanguageDropdown goes through choose(), which also renews the refresh key. The labels double as
 * keys that are compared literally, so a changed spelling must be changed in every comparison.
 */
#include "ui/general/tablet_order/widgets/header/language_controls.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QUuid>

#include "platform/usage_analytics.h"
#include "providers/shared_state_providers.h"
#include "services/theme/language_utils.h"
#include "ui/kit/icons.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shell/role_window.h"

namespace {

const QString kEnglish = QStringLiteral("English");

// "中文" or "Español": the second language as the dialog lists it.
QString dialogEntryOf(const QString& second)
{
    return second == QLatin1String("es-MX") ? QStringLiteral("Español") : QStringLiteral("中文");
}

}  // namespace

namespace tablet_language {

// Cuts the region only at an underscore: "en_US" becomes "en", while "zh-Hans" and "es-MX" have a
// hyphen and come back whole. The comparisons in this file rely on exactly these forms.
QString currentCode()
{
    const QString code = LanguageUtils::getCurrentLanguageCode();
    return code.contains(QLatin1Char('_')) ? code.section(QLatin1Char('_'), 0, 0) : code;
}

// A store without a second language counts as having Traditional Chinese.
QString storeSecond()
{
    return LanguageUtils::storeSecondLanguage().value_or(QStringLiteral("zh-Hant"));
}

void switchTo(QWidget* anywhere, ProviderContainer& container, const QString& locale, int index)
{
    switchInterfaceLanguage(anywhere ? anywhere->window() : nullptr, locale);
    container.notifier(languageCodeProvider)->setLanguageCode(index);
}

// Returns false, with nothing switched, for a label it can't map. "中文" doesn't say which script is
// meant, so the name of the second language decides: "简体" gives zh-Hans, "繁體" gives zh-Hant, and
// any other name is refused.
bool choose(QWidget* anywhere, ProviderContainer& container, const QString& label)
{
    if (label == QStringLiteral("English")) {
        switchTo(anywhere, container, QStringLiteral("en_US"), 1);
    } else if (label == QStringLiteral("中文")) {
        const QString second = LanguageUtils::getSecondLanguage();
        if (second == QStringLiteral("简体"))
            switchTo(anywhere, container, QStringLiteral("zh-Hans"), 2);
        else if (second == QStringLiteral("繁體"))
            switchTo(anywhere, container, QStringLiteral("zh-Hant"), 2);
        else
            return false;
    } else if (label == QStringLiteral("Español")) {
        switchTo(anywhere, container, QStringLiteral("es-MX"), 2);
    } else {
        return false;
    }
    // A fresh UUID makes the key differ from the last one even when the same language is picked
    // again.
    runFor(&container, container.notifier(languageRefreshKeyProvider)->setRefreshKey(QUuid::createUuid().toString()));
    return true;
}

// Every language other than English goes to English, and English goes to the store's second
// language. The refresh key stays as it is, unlike in choose().
void toggle(QWidget* anywhere, ProviderContainer& container)
{
    if (currentCode() == QLatin1String("en"))
        switchTo(anywhere, container, storeSecond(), 2);
    else
        switchTo(anywhere, container, QStringLiteral("en_US"), 1);
}

}  // namespace tablet_language

// ---- LanguageListDropdown ----

LanguageListDropdown::LanguageListDropdown(QWidget* field, const QStringList& entries)
    : OverlayOf(field), m_rows(int(entries.size()))
{
    setObjectName(QStringLiteral("LanguageListDropdown"));
    auto* column = cardColumn({0, 0, 0, 0}, 0);
    for (const QString& entry : entries) {
        SimpleButtonOptions look;
        look.fontSize = 40;
        look.fontWeight = QFont::Bold;
        look.height = kit::h(110);
        // The entry is captured by value because the handler outlives the loop. Its label is the
        // answer that open() waits for.
        auto* row = new SimpleButton(
            entry, [this, entry] { answer(entry); }, look, this);
        row->setObjectName(QStringLiteral("LanguageListEntry-") + entry);
        column->addWidget(row);
    }
}

// As wide as the field it drops from, with a fixed width if there is no field. Two entries give a
// height of twice kit::h(110), matching the row height set in the constructor.
QSize LanguageListDropdown::sizeHint() const
{
    const int width = field() ? field()->width() : kit::w(680);
    return {width, kit::h(110) * m_rows};
}

// ---- HomePageLanguageDropdown ----

HomePageLanguageDropdown::HomePageLanguageDropdown(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("HomePageLanguageDropdown"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    runFor(this, FirebaseAnalyticsUtils::logScreenView(QStringLiteral("HomePage")));
    // English has no branch here: shown() falls back to it when m_selected is not one of the
    // offered labels.
    const QString code = tablet_language::currentCode();
    if (code == QLatin1String("zh-Hans"))
        m_selected = QStringLiteral("简体");
    else if (code == QLatin1String("zh-Hant"))
        m_selected = QStringLiteral("繁體");
    else if (code == QLatin1String("es-MX"))
        m_selected = QStringLiteral("Español");
    connect(this, &QAbstractButton::clicked, this, [this] { runFor(this, open()); });
}

QSize HomePageLanguageDropdown::sizeHint() const
{
    return {kit::w(640), kit::h(150)};
}

// Read anew on each call, so a changed second language shows up at the next opening or repaint.
QStringList HomePageLanguageDropdown::getLanguages() const
{
    return {kEnglish, LanguageUtils::getSecondLanguage()};
}

QString HomePageLanguageDropdown::shown() const
{
    return getLanguages().contains(m_selected) ? m_selected : kEnglish;
}

// No answer leaves the language as it was. The wait is guarded by this button because the choice
// is applied to its members afterwards.
QCoro::Task<> HomePageLanguageDropdown::open()
{
    auto* list = new LanguageListDropdown(this, getLanguages());
    auto asking = list->ask();
    const std::optional<QString> chosen = co_await guardedBy(this, asking);
    if (chosen) _selectedLanguage(*chosen);
}

void HomePageLanguageDropdown::_selectedLanguage(const QString& label)
{
    Page* page = Page::of(this);
    if (!page) return;
    QString locale;
    // Preset for the second language, whichever it is; only the English branch changes it.
    int index = 2;
    if (label == kEnglish) {
        locale = QStringLiteral("en_US");
        index = 1;
    } else if (label == QStringLiteral("简体")) {
        locale = QStringLiteral("zh-Hans");
    } else if (label == QStringLiteral("繁體")) {
        locale = QStringLiteral("zh-Hant");
    } else if (label == QStringLiteral("Español")) {
        locale = QStringLiteral("es-MX");
    } else {
        // Leaves before m_selected is touched, so an unknown label changes neither the text nor
        // the language.
        return;
    }
    m_selected = label;
    tablet_language::switchTo(this, page->container(), locale, index);
    update();
}

void HomePageLanguageDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(48)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(primary);
    const int arrow = kit::h(60);
    // Cut by the arrow's width on both sides, not just the right, so that the text stays centred
    // on the whole button.
    const QRect textBox = rect().adjusted(arrow, 0, -arrow, 0);
    p.drawText(textBox, Qt::AlignCenter, shown());
    const QPixmap mark = icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), arrow, primary);
    p.drawPixmap(width() - arrow - kit::w(16), (height() - arrow) / 2, mark);
}

// ---- LanguageDialog ----

LanguageDialog::LanguageDialog(const PageContext& context, std::function<QString()> getCurrentLanguage,
                               std::function<void(const QString&)> onSelect)
    : OverlayOf(context), m_current(std::move(getCurrentLanguage)), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("LanguageDialog"));
    setDismissible(true);
    auto* column = cardColumn({w(30), h(30), w(30), h(30)}, h(10));
    auto* title = new QLabel(QStringLiteral("Language"), this);
    title->setObjectName(QStringLiteral("LanguageDialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    setTextSize(title, 36, QFont::Bold);
    column->addWidget(title);
    for (const QString& entry : entries()) {
        SimpleButtonOptions look;
        look.fontSize = 32;
        look.height = h(90);
        look.foregroundColor = kit::black87;
        // A tap reports the entry through m_onSelect and does not itself close the dialog.
        auto* row = new SimpleButton(
            entry,
            [this, entry] {
                if (m_onSelect) m_onSelect(entry);
                update();
            },
            look, this);
        row->setObjectName(QStringLiteral("LanguageDialogEntry-") + entry);
        m_rows.append(row);
        column->addWidget(row);
        // True only after the first row, which puts the line between English and the second
        // language.
        if (m_rows.size() == 1) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setObjectName(QStringLiteral("LanguageDialogLine"));
            column->addWidget(line);
        }
    }
    // The check mark is painted by the rows' parent over the chosen row.
    auto* mark = new QLabel(this);
    // The mark is in no layout. retranslate() finds it by this name and places it, so the two
    // names must stay equal.
    mark->setObjectName(QStringLiteral("LanguageDialogCheck"));
    // Lets a tap that lands on the mark reach the row beneath it.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark->setPixmap(icons::tinted(QStringLiteral("icons/check.svg"), r(40), currentTheme().primary));
    mark->resize(r(40), r(40));
}

// English must stay first: checked() and retranslate() take index 0 for English and 1 for the
// second language.
QStringList LanguageDialog::entries() const
{
    return {kEnglish, dialogEntryOf(tablet_language::storeSecond())};
}

// Any value but "EN" counts as the second language, including the empty string used when no
// callback was given.
QString LanguageDialog::checked() const
{
    const QString current = m_current ? m_current() : QString();
    return current == QLatin1String("EN") ? kEnglish : entries().value(1);
}

QSize LanguageDialog::sizeHint() const
{
    return {w(500), h(330)};
}

// Places the check mark just right of the chosen row's centred text. With a row centre at x = 250,
// a text 120 wide and w(12) equal to 12, its left edge lands at 250 + 60 + 12 = 322. It does
// nothing while the mark or the row doesn't exist.
void LanguageDialog::retranslate()
{
    auto* mark = findChild<QLabel*>(QStringLiteral("LanguageDialogCheck"));
    if (!mark) return;
    const int index = checked() == kEnglish ? 0 : 1;
    QAbstractButton* row = m_rows.value(index);
    if (!row) return;
    QFont f = row->font();
    // Must match the rows' fontSize of 32 from the constructor, or the measured width would not
    // fit the drawn text.
    f.setPixelSize(qRound(kit::spf(32)));
    const int textWidth = QFontMetrics(f).horizontalAdvance(row->text());
    const QPoint centre = row->geometry().center();
    mark->move(centre.x() + textWidth / 2 + w(12), centre.y() - mark->height() / 2);
    mark->raise();
}

// ---- LanguageDropdown ----

LanguageDropdown::LanguageDropdown(double textSize, QColor textColor, QColor arrowColor, QWidget* parent)
    : QAbstractButton(parent),
      m_textSize(textSize),
      m_textColor(std::move(textColor)),
      m_arrowColor(std::move(arrowColor)),
      m_label(getLanguageState())
{
    setObjectName(QStringLiteral("LanguageDropdown"));
    connect(this, &QAbstractButton::clicked, this, [this] { runFor(this, showLanguageDialog()); });
}

// Short label for the language in use; a code it doesn't know reads "EN".
QString LanguageDropdown::getLanguageState()
{
    const QString code = tablet_language::currentCode();
    if (code == QLatin1String("zh-Hans") || code == QLatin1String("zh-Hant")) return QStringLiteral("中文");
    if (code == QLatin1String("es-MX")) return QStringLiteral("ES");
    return QStringLiteral("EN");
}

// Unlike getLanguageState(), this names the second language by the store's setting, not by the
// code in use. With zh-Hans in use and es-MX as the store's second language it gives "ES", where
// the other gives "中文".
QString LanguageDropdown::getCurrentLanguage()
{
    if (tablet_language::currentCode() == QLatin1String("en")) return QStringLiteral("EN");
    return tablet_language::storeSecond() == QLatin1String("es-MX") ? QStringLiteral("ES") : QStringLiteral("中文");
}

QCoro::Task<> LanguageDropdown::showLanguageDialog()
{
    // The choice arrives through the callback, not as the dialog's answer. The QPointer turns a
    // tap into a no-op once this button is gone.
    auto* dialog = new LanguageDialog(AnchoredDropdown::contextAround(this), &LanguageDropdown::getCurrentLanguage,
                                      [self = QPointer<LanguageDropdown>(this)](const QString& entry) {
                                          if (self) self->_selectedLanguage(entry);
                                      });
    auto asking = dialog->ask();
    co_await guardedBy(this, asking);
}

void LanguageDropdown::_selectedLanguage(const QString& entry)
{
    Page* page = Page::of(this);
    // Outside a Page the container comes from the surrounding context instead; without either, the
    // tap is ignored.
    ProviderContainer* container = page ? &page->container() : AnchoredDropdown::contextAround(this).container;
    if (!container) return;
    // A refused label must leave m_label alone, or the button would show a language that was never
    // switched to.
    if (!tablet_language::choose(this, *container, entry)) return;
    if (entry == kEnglish)
        m_label = QStringLiteral("EN");
    else if (entry == QStringLiteral("中文"))
        m_label = QStringLiteral("中文");
    else
        m_label = QStringLiteral("ES");
    update();
}

// Follows the text size: 40 gives kit::w(160) by kit::h(64).
QSize LanguageDropdown::sizeHint() const
{
    return {kit::w(m_textSize * 4), kit::h(m_textSize * 1.6)};
}

void LanguageDropdown::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(qRound(kit::spf(m_textSize)));
    p.setFont(f);
    p.setPen(m_textColor);
    // The arrow is a square as high as the text size, and the text is centred in what remains to
    // its left.
    const int arrow = kit::h(m_textSize);
    p.drawText(rect().adjusted(0, 0, -arrow, 0), Qt::AlignCenter, m_label);
    p.drawPixmap(width() - arrow, (height() - arrow) / 2,
                 icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), arrow, m_arrowColor));
}
