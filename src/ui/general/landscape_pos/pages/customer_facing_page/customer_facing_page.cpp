/*
 * Hosts the steps of a customer card payment as pages of one stack, all built up front and sharing
 * a single run object. The constructor fills in the run's amount first, then hands the run to each
 * page. From there the pages never touch the stack: the run's signals arrive here, one choosing
 * the page to show, the other ending the route with a result.
 */
#include "ui/general/landscape_pos/pages/customer_facing_page/customer_facing_page.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "providers/taking_order.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/complete_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/customer_facing_run.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/email_phone_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/payment_loading_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/receipt_selection_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/signature_page.h"
#include "ui/general/landscape_pos/pages/customer_facing_page/pages/tip_selection_page.h"
#include "ui/general/landscape_pos/widgets/tender_view_parts.h"
#include "ui/shell/router.h"

CustomerFacingPage::CustomerFacingPage(const PageContext& context, CustomerFacingRouteArgs args)
    : Page(context), m_args(std::move(args)), m_run(new CustomerFacingRun(this))
{
    setObjectName(QStringLiteral("CustomerFacingPage"));
    m_run->paymentAmount = m_args.paymentAmount;
    // With no order being taken there is no balance to compare with, so the payment counts as
    // partial too.
    const OrderPtr order = container().read(takingOrderProvider);
    // Any difference, however small, makes it a partial payment.
    m_run->isPartialPayment = !order || m_args.paymentAmount != order->balanceAmount;

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("CustomerFacingPageView"));
    // The order of these calls is the page numbering that showPage receives: tip is 0, loading 1,
    // signature 2, receipt choice 3, e-mail or phone 4, thank-you 5. Inserting or moving a page
    // shifts the index of those after it.
    m_pages->addWidget(new TipSelectionPage(context, m_run));
    m_pages->addWidget(new PaymentLoadingPage(context, m_run));
    m_pages->addWidget(new SignaturePage(context, m_run));
    m_pages->addWidget(new ReceiptSelectionPage(context, m_run));
    m_pages->addWidget(new EmailPhonePage(context, m_run));
    m_pages->addWidget(new CompletePage(context, m_run));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pages);

    connect(m_run, &CustomerFacingRun::pageRequested, this, &CustomerFacingPage::showPage);
    connect(m_run, &CustomerFacingRun::closeRequested, this, &CustomerFacingPage::closeWith);
}

int CustomerFacingPage::currentIndex() const
{
    return m_pages->currentIndex();
}

void CustomerFacingPage::showPage(int index, bool animate)
{
    const int from = m_pages->currentIndex();
    // A request for the page already shown does nothing, so its slide is not restarted; an index
    // outside the stack is dropped.
    if (index == from || index < 0 || index >= m_pages->count()) return;
    m_pages->setCurrentIndex(index);
    if (!animate) return;
    // The new page slides in from the side it lies on.
    QWidget* page = m_pages->currentWidget();
    auto* slide = new QPropertyAnimation(page, "pos", page);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::InCubic);
    // On a stack 1000 wide, going from 0 to 1 starts the page at x = 1000, going from 4 to 3 at x
    // = -1000.
    slide->setStartValue(QPoint(index > from ? m_pages->width() : -m_pages->width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void CustomerFacingPage::closeWith(bool result)
{
    // Only the first result counts; a later request must not pop the router a second time.
    if (m_closed) return;
    m_closed = true;
    router().pop(QVariant(result));
}
