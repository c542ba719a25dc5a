#include "ui/shell/pending_page.h"

#include <QLabel>
#include <QVBoxLayout>

PendingPage::PendingPage(const PageContext& context, const QString& routeName) : Page(context)
{
    setObjectName(routeName + QStringLiteral("Page"));
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(routeName, this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
}

void PendingPage::applyTheme(const AppTheme& theme)
{
    setStyleSheet(QStringLiteral("PendingPage{background:%1;} QLabel{color:%2;font-size:%3px;}")
                      .arg(theme.pageBackground.name(), theme.primaryDark.name())
                      .arg(sp(32)));
}

PageFactory pendingPage()
{
    return [](const RouteInfo& route, const PageContext& context) -> Page* { return new PendingPage(context, route.name); };
}
