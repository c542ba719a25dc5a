/*
 * Starts the program in one of four roles, switches it to one of four languages and walks its
 * pages, looking for texts still shown in English. Each walk calls look() on a page, which reads
 * the visible texts in the row's language, switches to English, reads them again and switches
 * back. The helpers above the fixture decide which matching texts are excused, from the demo data
 * and the translation tables in the assets; these are read once and kept in function statics. What
 * is left gathers in m_english across the whole walk, and the test fails on it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>

#include "counter_road.h"
#include "road_program.h"
#include "support/test_util.h"
#include "ui/floor_taps.h"
#include "ui/shared_widgets/language_switch.h"
#include "ui/shell/role_window.h"
#include "utils/assets.h"
#include "utils/translator.h"

// Each role's main pages in each language the program ships: a shown text that is its English
// text fails the road. Names (the store's, its dishes', its staff's), numbers and prices are the
// same in every language and do not count.
namespace {

// What may stay as it is in a language, by language ("" for every one). It may only shrink.
const QHash<QString, QStringList>& allowed()
{
    // Entries are compared whole and by case with what wordsOf() returns, so they have to be
    // written without digits, marks or store names. "OK" therefore excuses "OK (2)", which is
    // reduced to "OK", but not "Ok".
    static const QHash<QString, QStringList> list{
        // The program's and its makers' names; English named in English on a language choice.
        {QString(),
         {QStringLiteral("Powered By KORVESSA"), QStringLiteral("KORVESSA"), QStringLiteral("POS"),
          QStringLiteral("English")}},
        // The same word in Spanish.
        {QStringLiteral("es-MX"),
         {QStringLiteral("Total"), QStringLiteral("Subtotal"), QStringLiteral("No"), QStringLiteral("Bar"),
          QStringLiteral("General"), QStringLiteral("Terminal"), QStringLiteral("OK")}},
    };
    return list;
}

// Walks a JSON value to any depth and gathers its string values; object keys are not gathered. The
// set drops duplicates.
void collectStrings(const QJsonValue& value, QSet<QString>& out)
{
    if (value.isString()) {
        const QString text = value.toString().trimmed();
        // A single character is left out: as a store name, wordsOf() would cut that letter out of
        // every word it stands in.
        if (text.size() >= 2) out.insert(text);
    } else if (value.isArray()) {
        for (const QJsonValue& v : value.toArray()) collectStrings(v, out);
    } else if (value.isObject()) {
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) collectStrings(it.value(), out);
    }
}

// The demo store's own texts (names of dishes, tables, staff, sections), longest first.
const QStringList& storeNames()
{
    // Built on the first call and kept for the run. If the asset can't be opened the list is
    // empty, and wordsOf() then leaves dish and staff names in the text as words.
    static const QStringList names = [] {
        QFile file(assetPath(QStringLiteral("demo_data/demo_data.json")));
        QSet<QString> found;
        if (file.open(QIODevice::ReadOnly)) collectStrings(QJsonDocument::fromJson(file.readAll()).object(), found);
        QStringList out(found.begin(), found.end());
        // The order matters because wordsOf() removes the names one after another. Were "Rice"
        // taken out before "Fried Rice", the leftover "Fried" would count as a word.
        std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return out;
    }();
    return names;
}

// The English table's texts.
const QSet<QString>& englishTexts()
{
    static const QSet<QString> texts = [] {
        QFile file(assetPath(QStringLiteral("translations/en_US.json")));
        QSet<QString> found;
        if (file.open(QIODevice::ReadOnly)) collectStrings(QJsonDocument::fromJson(file.readAll()).object(), found);
        return found;
    }();
    return texts;
}

// The words of a text: the store's names, numbers, prices and marks taken out of it.
QString wordsOf(QString text)
{
    // Names go before digits and marks: a table called "T1" would be a bare "T" once the digits
    // were gone, and would no longer match its name.
    for (const QString& name : storeNames())
        if (text.contains(name)) text.remove(name);
    // With the marks gone and the spaces squeezed, "Total: $12.50" comes out as "Total", and
    // "$12.50" as an empty text.
    static const QRegularExpression marks(QStringLiteral("[0-9$.,:;#%()/+\\-]+"));
    return text.remove(marks).simplified();
}

// Two Latin letters in a row make a word. A text wholly in Chinese characters has none, so look()
// passes it over, as it does a bare price or a lone letter.
bool hasWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return word.match(wordsOf(text)).hasMatch();
}

// The texts of a language's table that are its own (not the English one), as patterns that
// take any value where the text has a place for one ("{args}", "%1").
const QList<QRegularExpression>& ownTexts(const QString& language)
{
    // One list per language, since compiling the patterns for every text on every page would be
    // repeated work. The returned reference points into this hash; use it before a call for
    // another language, whose insert may move the entries.
    static QHash<QString, QList<QRegularExpression>> cache;
    auto it = cache.find(language);
    if (it != cache.end()) return *it;
    QList<QRegularExpression> patterns;
    const QSet<QString>& english = englishTexts();
    QFile file(assetPath(QStringLiteral("translations/") + language + QStringLiteral(".json")));
    QSet<QString> texts;
    if (file.open(QIODevice::ReadOnly)) collectStrings(QJsonDocument::fromJson(file.readAll()).object(), texts);
    // A place for a value: "{args}", "{{name}}" or "%1".
    static const QRegularExpression place(QStringLiteral(R"(\{\{?\w+\}?\}|%\d)"));
    // An entry equal to an English text is skipped, or an untranslated line in the language's
    // table would excuse itself.
    for (const QString& text : texts) {
        if (english.contains(text)) continue;
        QStringList pieces;
        // The fixed pieces are escaped so that a "?" or "(" in a translation is matched as
        // written. "Mesa %1" splits into "Mesa " and an empty piece, giving a pattern that takes
        // "Mesa 12" from its first character to its last.
        for (const QString& piece : text.split(place)) pieces << QRegularExpression::escape(piece);
        patterns << QRegularExpression(QStringLiteral("^") + pieces.join(QStringLiteral(".*")) + QStringLiteral("$"));
    }
    return *cache.insert(language, patterns);
}

// True when the whole text fits one of the language's own patterns; part of a text is not enough.
bool isOwnText(const QString& language, const QString& text)
{
    for (const QRegularExpression& pattern : ownTexts(language))
        if (pattern.match(text).hasMatch()) return true;
    return false;
}

// What the widget shows as text, if it is a shown text widget.
std::optional<QString> shownText(QWidget* widget)
{
    // A widget can be visible to Qt and still have nothing on the screen, being scrolled out or
    // clipped by its parent; the empty region rules that out.
    if (!widget->isVisible() || widget->visibleRegion().isEmpty()) return std::nullopt;
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    // An empty field shows its placeholder, which needs translating like any label.
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    return std::nullopt;
}

// One test instance: the role whose pages are walked and the language they are read in. The
// pointers are not owned and have to outlive the tests, as string literals do.
struct LanguageRow {
    const char* role;
    const char* language;
};

// GoogleTest finds this by argument lookup, so it stays in the namespace of LanguageRow. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const LanguageRow& row, std::ostream* out)
{
    *out << row.role << " " << row.language;
}

// The fixture of every row. Each walk returns void because the ASSERT macros need that; a failed
// one leaves only the function it stands in.
class LanguageRoad : public CounterRoad, public ::testing::WithParamInterface<LanguageRow> {
protected:
    QString language() const { return QString::fromLatin1(GetParam().language); }

    // The shown texts of the window, by widget.
    QHash<QWidget*, QString> shownTexts() const
    {
        // Keyed by widget so that look() can compare the same widget in both languages. look()
        // also reads names through these pointers after switching, so a switch has to keep the
        // noted widgets alive.
        QHash<QWidget*, QString> out;
        for (QWidget* w : window()->findChildren<QWidget*>())
            if (const auto text = shownText(w); text && !text->trimmed().isEmpty()) out.insert(w, text->trimmed());
        return out;
    }

    // The page as it shows in the row's language, and as it shows in English: a text of the
    // language's look that is English there too, or one of the English table's, is noted.
    void look(const QString& page)
    {
        settle();
        const QHash<QWidget*, QString> shown = shownTexts();
        // The language goes to English and back within one look, so the walk goes on in the row's
        // language and the screenshot shows it.
        switchInterfaceLanguage(window(), QStringLiteral("en_US"));
        settle();
        const QHash<QWidget*, QString> english = shownTexts();
        switchInterfaceLanguage(window(), language());
        settle();
        // value() returns a copy, which the reference keeps alive to the end of the function. A
        // language with no entry, such as zh-Hans, gets an empty list.
        const QStringList& anywhere = allowed().value(QString());
        const QStringList& here = allowed().value(language());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            const QString& text = it.value();
            // A widget not shown in the English look yields a null string, which never equals the
            // non-empty text; the English table still catches it. For "Total: $12.50" in both
            // looks, the words are "Total": excused in es-MX by its list, noted in zh-Hans unless
            // its own table has such a text.
            const bool sameInEnglish = english.value(it.key()) == text || englishTexts().contains(text);
            if (!sameInEnglish || !hasWords(text)) continue;
            const QString words = wordsOf(text);
            // isOwnText() covers a widget that keeps the language's text through the switch to
            // English: it reads the same in both looks without being English.
            if (anywhere.contains(words) || here.contains(words) || isOwnText(language(), text)) continue;
            m_english << page + QStringLiteral(": \"") + text + QStringLiteral("\" (") + it.key()->objectName() +
                             QLatin1Char(' ') + QString::fromLatin1(it.key()->metaObject()->className()) +
                             QLatin1Char(')');
        }
        screenshot(QStringLiteral("language_%1_%2_%3").arg(QString::fromLatin1(GetParam().role), language(), page));
    }

    // Needs a started window, so the walks call it after start or sign-in. It asks the translator
    // afterwards, so a switch that did not take ends the walk before the first look.
    bool speak()
    {
        switchInterfaceLanguage(window(), language());
        settle();
        return Translator::language() == language();
    }

    // The staff gate, when the page asks for it (a member signed in already passes).
    bool passcodeIfAsked()
    {
        settle();
        // No field within the wait counts as passed; otherwise the result is that of entering the
        // manager's passcode.
        return !waitFor(QStringLiteral("PosPasscodeField"), 1500) || managerPasscode();
    }

    // The expected notice is looked up after speak(), so it is in the row's language, and is cut
    // at the first "%" because the value put there is not known here. Dine-in and bar share a
    // route, so their page names are what tell them apart in the notes.
    void counter()
    {
        ASSERT_TRUE(startAtHome());
        ASSERT_TRUE(speak());
        // Leaving the demo order for the home page says it is not kept.
        expectNotice(Translator::tr(QStringLiteral("demoMode.orderNotKept")).section(QLatin1Char('%'), 0, 0));
        look(QStringLiteral("home"));
        // The staff gate names the permission it asks for.
        ASSERT_TRUE(tap(QStringLiteral("homeButton_togo")) && expectShown(QStringLiteral("PosPasscodeField")));
        look(QStringLiteral("passcode"));
        ASSERT_TRUE(managerPasscode());
        ASSERT_TRUE(waitForRoute(QStringLiteral("/taking-order"), 10000));
        ASSERT_TRUE(addTwoDishes());
        look(QStringLiteral("order"));
        ASSERT_TRUE(tap(QStringLiteral("TakingOrderPayButton")) && waitForRoute(QStringLiteral("/payment")));
        look(QStringLiteral("payment"));
        ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
        ASSERT_TRUE(tap(QStringLiteral("homeButton_dinein")) && passcodeIfAsked() &&
                    waitForRoute(QStringLiteral("/dine-in")));
        look(QStringLiteral("dine_in"));
        ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
        ASSERT_TRUE(tap(QStringLiteral("homeButton_bar")) && passcodeIfAsked() &&
                    waitForRoute(QStringLiteral("/dine-in")));
        look(QStringLiteral("bar"));
        ASSERT_TRUE(tap(QStringLiteral("AppBarHomeButton")) && waitForRoute(QStringLiteral("/"), 10000));
        ASSERT_TRUE(tap(QStringLiteral("homeButton_pickup")) && passcodeIfAsked() &&
                    waitForRoute(QStringLiteral("/customer-info")));
        look(QStringLiteral("pickup"));
    }

    void handheld()
    {
        ASSERT_TRUE(start(road::kHandheld) && signInToDemo() && waitForRoute(QStringLiteral("/password")));
        ASSERT_TRUE(speak());
        // The number pad page has to be looked at before the PIN is entered, since confirming
        // leaves it.
        look(QStringLiteral("pin"));
        ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("1111")) &&
                    tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
                    waitForRoute(QStringLiteral("/home"), 10000));
        ASSERT_TRUE(expectShown(QStringLiteral("HomePageFloorPlan")));
        look(QStringLiteral("floor"));
        ASSERT_TRUE(tap(QStringLiteral("NavBarOrders")));
        look(QStringLiteral("orders"));
        ASSERT_TRUE(tap(QStringLiteral("NavBarSummary")));
        look(QStringLiteral("summary"));
        ASSERT_TRUE(tap(QStringLiteral("NavBarSetting")) && waitForRoute(QStringLiteral("/setting")));
        look(QStringLiteral("settings"));
        ASSERT_TRUE(tap(QStringLiteral("HandposHeaderBarBack")) && waitForRoute(QStringLiteral("/home")));
        // Back from the settings, the floor plan tab is chosen again, because the table tapped
        // next is on that plan.
        ASSERT_TRUE(tap(QStringLiteral("NavBarFloorPlan")));
        ASSERT_TRUE(tap(QStringLiteral("HomePageFloorSectionTable-T1")) &&
                    waitForRoute(QStringLiteral("/guest-num-input")));
        look(QStringLiteral("guests"));
        ASSERT_TRUE(tapKeys(QStringLiteral("HandposSecondaryNumberPad-"), QStringLiteral("2")) &&
                    tap(QStringLiteral("HandposSecondaryNumberPadConfirm")) &&
                    waitForRoute(QStringLiteral("/taking-order"), 10000));
        look(QStringLiteral("order"));
    }

    void kiosk()
    {
        ASSERT_TRUE(start(road::kKiosk) && signInToDemo() && waitForRoute(QStringLiteral("/home"), 10000));
        ASSERT_TRUE(speak());
        look(QStringLiteral("attract"));
        ASSERT_TRUE(tap(QStringLiteral("KioskHomePageStart")) && waitForRoute(QStringLiteral("/stay-togo"), 10000));
        look(QStringLiteral("stay_togo"));
        ASSERT_TRUE(tap(QStringLiteral("KioskStayTogoPageStay")) && waitForRoute(QStringLiteral("/menu"), 10000));
        ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageCategory-0")) &&
                    tap(QStringLiteral("KioskMenuPageItemWidget-1001")));
        settle();
        // Looked at after a dish has been tapped, so what the menu shows for a started order is
        // read too.
        look(QStringLiteral("menu"));
        ASSERT_TRUE(tap(QStringLiteral("KioskMenuPageViewOrder")) && waitForRoute(QStringLiteral("/view-order")));
        look(QStringLiteral("cart"));
        ASSERT_TRUE(tap(QStringLiteral("KioskViewOrderPageCheckOut")) && waitForRoute(QStringLiteral("/payment")));
        look(QStringLiteral("payment"));
    }

    void tableSide()
    {
        ASSERT_TRUE(start(road::kTablet) && signInToDemo() && waitForRoute(QStringLiteral("/home"), 10000));
        ASSERT_TRUE(speak());
        look(QStringLiteral("home"));
        ASSERT_TRUE(tap(QStringLiteral("TabletOrderHomeStart")) && waitForRoute(QStringLiteral("/menu"), 10000));
        look(QStringLiteral("menu"));
        // No dish is tapped on this walk before the cart is opened.
        ASSERT_TRUE(tap(QStringLiteral("HeaderShoppingCartButton")) && waitForRoute(QStringLiteral("/view-order")));
        look(QStringLiteral("cart"));
    }

    // Gathers over all pages instead of failing at the first, so that one run lists every text to
    // be translated on the walk.
    QStringList m_english;
};

TEST_P(LanguageRoad, NoShownTextIsItsEnglishText)
{
    // A role name not matched here runs the table-side walk, so a new role in languageRows() needs
    // its own branch.
    const QString role = QString::fromLatin1(GetParam().role);
    if (role == QLatin1String("counter"))
        counter();
    else if (role == QLatin1String("handheld"))
        handheld();
    else if (role == QLatin1String("kiosk"))
        kiosk();
    else
        tableSide();
    // An ASSERT that failed in a walk does not stop this body. Returning here keeps a broken walk
    // from also reporting a partial list.
    if (HasFatalFailure()) return;
    EXPECT_TRUE(m_english.isEmpty()) << "shown in English:\n" << m_english.join(QLatin1Char('\n')).toStdString();
}

std::vector<LanguageRow> languageRows()
{
    // Four roles by four languages make 16 rows. A language is spelled as its translation file is
    // named, since ownTexts() builds the path from it, and as its key in allowed().
    std::vector<LanguageRow> rows;
    for (const char* role : {"counter", "handheld", "kiosk", "table_side"})
        for (const char* language : {"es-MX", "zh-Hans", "zh-Hant", "zh_CH"}) rows.push_back({role, language});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Roles, LanguageRoad, ::testing::ValuesIn(languageRows()), [](const auto& info) {
    std::string name = std::string(info.param.role) + "_" + info.param.language;
    // Test names may hold letters, digits and underscores, so "counter_es-MX" becomes
    // "counter_es_MX". Names must also differ: "zh-CH" beside "zh_CH" would give the same one. The
    // cast is there because isalnum is undefined for negative char values.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}  // namespace
