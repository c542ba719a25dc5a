#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

#include "services/theme/theme_utils.h"
#include "ui/kit/palette.h"
#include "ui/kit/role_sheet.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "utils/screen_scaling.h"

namespace stylesheet {

// The window's sheet: tokens, and what it does (and leaves alone) on the widgets under it.
class StyleSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_design = ScreenScaling::designSize();
        m_screen = ScreenScaling::screenSize();
        ScreenScaling::setDesignSize({2048, 1536});
        ScreenScaling::setScreenSize({2048, 1536});
    }
    void TearDown() override
    {
        ScreenScaling::setDesignSize(m_design);
        ScreenScaling::setScreenSize(m_screen);
    }

    // A window with the sheet, a grey ground of its own, at 400 x 300.
    std::unique_ptr<QWidget> window()
    {
        auto root = std::make_unique<QWidget>();
        root->setStyleSheet(styleSheetFor(theme));
        fillBackground(root.get(), kit::grey500);
        root->resize(400, 300);
        return root;
    }
    // What the window shows at the widget's centre (grabbing the widget alone would paint its
    // palette's ground, which the window never shows for a widget that does not fill it).
    static QColor centreOf(QWidget* widget)
    {
        QWidget* top = widget->window();
        const QImage picture = top->grab().toImage();
        return picture.pixelColor(widget->mapTo(top, widget->rect().center()));
    }

    AppTheme theme = ThemeUtils::themeData();
    QSizeF m_design;
    QSizeF m_screen;
};

TEST_F(StyleSheetTest, TokensBecomeThemeAndKitColoursAndScaledLengths)
{
    // Half the design width, three quarters of its height: w and sp halve, h is 0.75, r the smaller.
    ScreenScaling::setScreenSize({1024, 1152});
    theme.primary = QColor(0x12, 0x34, 0x56);
    theme.textSelection = QColor(0x4A, 0x4A, 0x4A);
    const struct {
        const char* rule;
        QString expanded;
    } cases[] = {
        {"color: $primary;", QStringLiteral("color: #123456;")},
        {"background: $dialogBackground;", QStringLiteral("background: #ffffff;")},
        {"color: $textSelection;", QStringLiteral("color: #4a4a4a;")},
        {"border: 1px solid $grey300;", QStringLiteral("border: 1px solid #e0e0e0;")},
        {"background: $failedLight;", QStringLiteral("background: #fee4e6;")},
        {"background: $transparent;", QStringLiteral("background: rgba(0,0,0,0);")},
        {"width: %w10px; height: %h40px;", QStringLiteral("width: 5px; height: 30px;")},
        {"border-radius: %r16px; font-size: %sp30px;", QStringLiteral("border-radius: 8px; font-size: 15px;")},
        {"margin: %r4.5px;", QStringLiteral("margin: 2px;")},
        {"color: $notAColour; width: %q8px;", QStringLiteral("color: $notAColour; width: %q8px;")},
        {"*[kind=\"x\"] { color: $white; }", QStringLiteral("*[kind=\"x\"] { color: #ffffff; }")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(expandStyleTokens(QString::fromLatin1(c.rule), theme), c.expanded);
    }
    EXPECT_TRUE(styleSheetFor(theme).contains(QStringLiteral("[kind=\"slimScrollBar\"]:vertical { width: 5px;")));
    EXPECT_FALSE(styleSheetFor(theme).contains(QLatin1Char('$')));

    QLabel label;
    setTextSize(&label, 30, QFont::Bold);
    EXPECT_EQ(label.font().pixelSize(), 15);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    setTextPixels(&label, 18);
    EXPECT_EQ(label.font().pixelSize(), 18);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
}

// Each window takes the rules every window shares and its own role's; the whole sheet is the
// sum of the parts, each rule once.
TEST_F(StyleSheetTest, AWindowsSheetHoldsTheSharedRulesAndItsRolesOwn)
{
    const QString shared = QStringLiteral("[kind=\"slimScrollBar\"]:vertical");
    const QString counter = QStringLiteral("[kind=\"paymentOrderNote\"]");
    const QString display = QStringLiteral("[kind=\"signatureField\"]");
    const QString handheld = QStringLiteral("[kind=\"hhDropdown\"] QAbstractItemView");
    const struct {
        Role role;
        bool counter;
        bool handheld;
    } cases[] = {
        {Role::Pos, true, false},    {Role::None, true, false},         {Role::HandPos, false, true},
        {Role::Kiosk, false, false}, {Role::TabletOrder, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.role));
        const QString sheet = styleSheetFor(theme, c.role);
        EXPECT_TRUE(sheet.contains(shared));
        EXPECT_EQ(sheet.contains(counter), c.counter);
        EXPECT_EQ(sheet.contains(display), c.counter) << "the customer display shows counter screens";
        EXPECT_EQ(sheet.contains(handheld), c.handheld);
        EXPECT_FALSE(sheet.contains(QLatin1Char('$')));
    }
    const QString whole = styleSheetFor(theme);
    for (const QString& rule : {shared, counter, display, handheld})
        EXPECT_EQ(whole.count(rule), 1) << rule.toStdString();
    EXPECT_EQ(styleSheetFor(theme, Role::Pos).size() + styleSheetFor(theme, Role::HandPos).size(),
              whole.size() + styleSheetFor(theme, Role::Kiosk).size());
}

TEST_F(StyleSheetTest, AKindTakesItsRuleWhileWidgetsWithoutOneKeepTheirPaletteAndFont)
{
    auto root = window();
    auto* column = new QVBoxLayout(root.get());

    auto* kinded = new QLabel(QStringLiteral("kind"), root.get());
    setKind(kinded, "errorText");
    auto* plain = new QLabel(QStringLiteral("plain"), root.get());
    setTextColour(plain, kit::grey700);
    setTextPixels(plain, 31, QFont::DemiBold);
    auto* ground = new QWidget(root.get());
    fillBackground(ground, kit::grey300);
    auto* panel = new QWidget(root.get());
    setKind(panel, "panel");
    for (QWidget* w : {static_cast<QWidget*>(kinded), static_cast<QWidget*>(plain), ground, panel})
        column->addWidget(w, 1);
    root->show();
    QCoreApplication::processEvents();

    EXPECT_EQ(kinded->palette().color(QPalette::WindowText), kit::red);
    // The trap of a rule by widget type: the code's colour, font and ground stay as they were.
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), kit::grey700);
    EXPECT_EQ(plain->font().pixelSize(), 31);
    EXPECT_EQ(plain->font().weight(), QFont::DemiBold);
    EXPECT_EQ(centreOf(ground), kit::grey300);
    EXPECT_EQ(centreOf(panel), kit::white);
    // Without a kind the widget shows what is under it.
    setKind(panel, "");
    EXPECT_EQ(centreOf(panel), kit::grey500);
}

TEST_F(StyleSheetTest, ALookStateChangesTheLook)
{
    auto root = window();
    auto* alert = new QWidget(root.get());
    alert->setGeometry(0, 0, 200, 100);
    setKind(alert, "statusAlert");
    setLookState(alert, "failed");
    root->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(centreOf(alert), kit::failedLight);

    setLookState(alert, "successful");
    EXPECT_EQ(centreOf(alert), kit::successLight);
    // A state the kind has no rule for draws nothing of its own.
    setLookState(alert, "");
    EXPECT_EQ(centreOf(alert), kit::grey500);
}

// A kind with a type has every one of its rules written under that type, and only widgets of
// that type (or derived from it) take it; the rest stay `*` rules.
TEST_F(StyleSheetTest, AKindsRulesAreWrittenUnderItsTypeWhichAloneTakesTheLook)
{
    const QString sheet = styleSheetFor(theme);
    static const QRegularExpression selector(QStringLiteral(R"re(([A-Za-z*]+)\[kind="([A-Za-z0-9]+)"\])re"));
    int typed = 0;
    int universal = 0;
    for (auto it = selector.globalMatch(sheet); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray kind = m.captured(2).toLatin1();
        const QByteArray type = typeOfKind(kind.constData());
        SCOPED_TRACE(kind.toStdString());
        EXPECT_EQ(m.captured(1), type.isEmpty() ? QStringLiteral("*") : QString::fromLatin1(type));
        ++(type.isEmpty() ? universal : typed);
    }
    EXPECT_GT(typed, 2 * universal) << "most rules are indexed by type";

    QLabel label;
    QPushButton button;
    QLineEdit field;
    QWidget plain;
    const struct {
        const char* kind;
        QWidget* widget;
        bool fits;
    } cases[] = {
        {"errorText", &label, true},
        {"errorText", &plain, false},
        {"errorText", &button, false},
        {"primaryButton", &button, true},
        {"primaryButton", &label, false},
        {"cashTenderedField", &field, true},
        {"cashTenderedField", &plain, false},
        {"card", &plain, true},
        {"card", &label, true},
        {"", &plain, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on " + c.widget->metaObject()->className());
        EXPECT_EQ(kindFits(c.widget, c.kind), c.fits);
    }

    // A label of a class of its own takes a QLabel kind's look.
    class NoteLabel : public QLabel {};
    auto root = window();
    auto* column = new QVBoxLayout(root.get());
    auto* note = new NoteLabel;
    note->setText(QStringLiteral("note"));
    setKind(note, "errorText");
    auto* button2 = new QPushButton(QStringLiteral("pay"));
    setKind(button2, "primaryButton");
    column->addWidget(note);
    column->addWidget(button2);
    root->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(note->palette().color(QPalette::WindowText), kit::red);
    EXPECT_EQ(centreOf(button2), theme.primary);

    // In a user's program a kind on the wrong type costs the look, not the program.
    setKindMismatchFatal(false);
    QWidget wrong;
    setKind(&wrong, "errorText");
    setKindMismatchFatal(true);
    EXPECT_EQ(wrong.property("kind").toByteArray(), QByteArray("errorText"));
}

}  // namespace stylesheet
