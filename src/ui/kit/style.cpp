#include "ui/kit/style.h"

#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>

#include "services/theme/theme_utils.h"
#include "ui/kit/palette.h"
#include "utils/screen_scaling.h"

namespace {

// Every look of the program, by kind. Selectors name a kind (and a look state), never a widget
// type alone: widgets without a kind keep their palette and font.
const char* const kRules = R"css(
*[kind="card"] { background: $white; border-radius: %r4px; }
*[kind="panel"] { background: $white; }
*[kind="divider"] { background: $grey300; border: none; }
*[kind="transparent"] { background: transparent; border: none; }
*[kind="primaryButton"] { background: $primary; color: $white; border: none; border-radius: %r4px; }
*[kind="primaryButton"]:disabled { background: $grey400; }
*[kind="outlineButton"] { background: $white; color: $primary; border: 1px solid $primary; border-radius: %r4px; }
*[kind="textButton"] { background: transparent; color: $primary; border: none; }
*[kind="errorText"] { color: $red; background: transparent; }
*[kind="mutedText"] { color: $grey700; background: transparent; }
)css";

QColor themeColour(const AppTheme& theme, const QString& name, bool* found)
{
    *found = true;
    if (name == QLatin1String("primary")) return theme.primary;
    if (name == QLatin1String("primaryLight")) return theme.primaryLight;
    if (name == QLatin1String("primaryDark")) return theme.primaryDark;
    if (name == QLatin1String("secondary")) return theme.secondary;
    if (name == QLatin1String("tertiary")) return theme.tertiary;
    if (name == QLatin1String("surfaceContainer")) return theme.surfaceContainer;
    if (name == QLatin1String("primaryContainer")) return theme.primaryContainer;
    if (name == QLatin1String("background")) return theme.background;
    if (name == QLatin1String("dialogBackground")) return theme.dialogBackground;
    if (name == QLatin1String("pageBackground")) return theme.pageBackground;
    static const QHash<QString, QColor> kit{
        {QStringLiteral("white"), kit::white},     {QStringLiteral("black"), kit::black},
        {QStringLiteral("grey50"), kit::grey50},   {QStringLiteral("grey100"), kit::grey100},
        {QStringLiteral("grey200"), kit::grey200}, {QStringLiteral("grey300"), kit::grey300},
        {QStringLiteral("grey400"), kit::grey400}, {QStringLiteral("grey500"), kit::grey500},
        {QStringLiteral("grey600"), kit::grey600}, {QStringLiteral("grey700"), kit::grey700},
        {QStringLiteral("grey800"), kit::grey800}, {QStringLiteral("red"), kit::red},
    };
    const auto it = kit.find(name);
    if (it != kit.end()) return *it;
    *found = false;
    return {};
}

QString colourText(const QColor& colour)
{
    if (colour.alpha() == 255) return colour.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alpha());
}

void repolish(QWidget* widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

}  // namespace

QString expandStyleTokens(const QString& rules, const AppTheme& theme)
{
    static const QRegularExpression token(QStringLiteral(R"(\$([A-Za-z][A-Za-z0-9]*)|%(sp|r|w|h)([0-9]+(?:\.[0-9]+)?))"));
    QString out;
    out.reserve(rules.size() + rules.size() / 4);
    qsizetype at = 0;
    for (auto it = token.globalMatch(rules); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(rules).mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        if (m.capturedLength(1)) {
            bool found = false;
            const QColor colour = themeColour(theme, m.captured(1), &found);
            out += found ? colourText(colour) : m.captured(0);
            continue;
        }
        const QString unit = m.captured(2);
        const double v = m.captured(3).toDouble();
        const double scaled = unit == QLatin1String("sp")  ? ScreenScaling::sp(v)
                              : unit == QLatin1String("w") ? ScreenScaling::w(v)
                              : unit == QLatin1String("h") ? ScreenScaling::h(v)
                                                           : ScreenScaling::r(v);
        out += QString::number(qRound(scaled));
    }
    out += QStringView(rules).mid(at);
    return out;
}

QString styleSheetFor(const AppTheme& theme) { return expandStyleTokens(QString::fromUtf8(kRules), theme); }

void setKind(QWidget* widget, const char* kind)
{
    if (widget->property("kind").toByteArray() == kind) return;
    widget->setProperty("kind", QByteArray(kind));
    // Plain widgets draw a sheet's background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    repolish(widget);
}

void setLookState(QWidget* widget, const char* state)
{
    if (widget->property("look").toByteArray() == state) return;
    widget->setProperty("look", QByteArray(state));
    repolish(widget);
}

void setTextSize(QWidget* widget, double designPx, int weight)
{
    QFont font = widget->font();
    font.setPixelSize(std::max(1, qRound(ScreenScaling::sp(designPx))));
    if (weight > 0) font.setWeight(static_cast<QFont::Weight>(weight));
    widget->setFont(font);
}
