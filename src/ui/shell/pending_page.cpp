#include "ui/shell/pending_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/style.h"
#include "ui/kit/theme.h"

PendingPage::PendingPage(const PageContext& context, const QString& routeName) : Page(context)
{
    setObjectName(routeName + QStringLiteral("Page"));
    setKind(this, "page");
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(routeName, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
}

void PendingPage::applyTheme(const AppTheme& theme)
{
    setTextColour(m_label, theme.primaryDark);
    setTextSize(m_label, 32);
}

PageFactory pendingPage()
{
    return [](const RouteInfo& route, const PageContext& context) -> Page* { return new PendingPage(context, route.name); };
}
