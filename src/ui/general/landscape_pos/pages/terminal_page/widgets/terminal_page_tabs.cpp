/*
 * Gives the settings tabs their shared two-column base and lists, in order, the factories that
 * create them. Listing builds no widget; a tab is constructed when its factory is called with a
 * page context. The base looks settings up through the page's container on each call and keeps no
 * copy.
 */
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "providers/pos_terminal_settings.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"

TerminalTab::TerminalTab(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, h(10), 0, 0);
    m_left = new TerminalPageContentPart(TerminalPageContentPart::Side::Left, this);
    m_right = new TerminalPageContentPart(TerminalPageContentPart::Side::Right, this);
    row->addWidget(terminalPageColumns(m_left, m_right, this));
}

PosTerminalSetting TerminalTab::settings() const
{
    return container().read(posTerminalSettingsProvider);
}

PosTerminalSettings& TerminalTab::notifier() const
{
    return *container().notifier(posTerminalSettingsProvider);
}

namespace {

// A tab whose view is made again each time it comes into view: the printer tab starts locked
// and reads the order server's mapping on every visit.
class FreshTerminalTab : public QWidget {
public:
    explicit FreshTerminalTab(std::function<QWidget*()> make) : m_make(std::move(make))
    {
        setObjectName(QStringLiteral("FreshTerminalTab"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // A spontaneous show comes from the window system, such as restoring a minimized window;
        // rebuilding then would discard the view in use.
        if (event->spontaneous()) return;
        if (m_content) {
            // Deletion waits for the event loop, so hiding keeps the old view from showing beside
            // its replacement meanwhile.
            m_content->hide();
            m_content->deleteLater();
        }
        m_content = m_make();
        // The view is made without a parent; adding it to the layout makes this holder its owner.
        layout()->addWidget(m_content);
    }

private:
    std::function<QWidget*()> m_make;
    QPointer<QWidget> m_content;
};

template <class Tab>
TerminalTabFactory make()
{
    return [](const PageContext& c) -> QWidget* { return new Tab(c); };
}
}  // namespace

QList<TerminalTabFactory> terminalPageTabFactories()
{
    return {make<TerminalPageGeneralSetting>(),
            make<TerminalPageCustomizationSetting>(),
            make<TerminalPageDeviceSetting>(),
            make<TerminalPagePaymentSetting>(),
            make<TerminalPageServerSetting>(),
            [](const PageContext& c) -> QWidget* {
                // The inner lambda copies the context because it runs on later shows, when the
                // reference may be gone.
                return new FreshTerminalTab([c] { return new TerminalPageLocalPrinterSetting(c); });
            },
            make<TerminalPageSolutions>()};
}
