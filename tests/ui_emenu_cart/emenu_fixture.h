#pragma once

// The e-menu menu page's header and cart on a plain host page, as the menu page will place them:
// the header along the top and the cart over the body's right edge, sharing the page's cart-open
// and profile-open flags. The tablet is the table side's of the order tests (catalogue, staff,
// fake order server); the order the panels show is held by the order notifier.

#include <QPointer>
#include <QVBoxLayout>

#include "../ui_table_side_order/order_fixture.h"
#include "models/general/customer/customer.h"
#include "providers/taking_order.h"
#include "services/customer_service/customer_service/customer_service.h"
#include "support/json_text.h"
#include "support/test_util.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_cart.h"
#include "ui/general/tablet_order/widgets/emenu/emenu_header.h"
#include "ui/kit/page.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/shared_flag.h"

namespace emenutest {

using ordertest::line;
using tablettest::Answer;
using tablettest::json;

// Stands in for the e-menu menu page: the header, a body and the cart over the body.
class EMenuHostPage : public Page {
public:
    explicit EMenuHostPage(const PageContext& context) : Page(context)
    {
        setObjectName(QStringLiteral("EMenuHostPage"));
        setKind(this, "page");
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        EMenuHeaderInputs header;
        header.cartOpen = &cartOpen;
        header.profileOpen = &profileOpen;
        header.onAuth = [this] { ++authRequests; };
        this->header = new EMenuV1TabletOrderMenuPageHeader(context, header, this);
        column->addWidget(this->header);
        body = new QWidget(this);
        setKind(body, "panel");
        column->addWidget(body, 1);
        EMenuCartInputs inputs;
        inputs.cartOpen = &cartOpen;
        inputs.onPromo = [this] { ++promoRequests; };
        cart = new EMenuV1TabletOrderMenuPageCart(context, inputs, body);
    }

    SharedFlag cartOpen;
    SharedFlag profileOpen;
    int authRequests = 0;
    int promoRequests = 0;
    EMenuV1TabletOrderMenuPageHeader* header;
    QWidget* body;
    EMenuV1TabletOrderMenuPageCart* cart;
};

class EMenuCartTest : public ordertest::TableSideOrderTest {
protected:
    void SetUp() override
    {
        TableSideOrderTest::SetUp();
        for (const char* tag : {"askSend", "note"}) Debouncer::cancel(QLatin1String(tag));
    }
    void TearDown() override
    {
        delete host;
        for (const char* tag : {"askSend", "note"}) Debouncer::cancel(QLatin1String(tag));
        TableSideOrderTest::TearDown();
    }

    void enableRewards(bool on)
    {
        QJsonObject self = config.value("selfOrderSetting").toObject();
        self["enableRewards"] = on;
        config["selfOrderSetting"] = self;
        applyConfig();
    }

    // The tablet in `mode`, locked to table "12", with the host over its first page.
    EMenuHostPage* openHost(const QString& mode, std::function<void(TabletOrderSetting&)> more = {})
    {
        setMode(mode, [more](TabletOrderSetting& s) {
            auto table = std::make_shared<FloorSectionTable>();
            table->name = QStringLiteral("12");
            s.userLockedTableSection = table;
            s.staffId = 9;
            if (more) more(s);
        });
        openTablet();
        QWidget* page = window->router().currentPage();
        host = new EMenuHostPage(window->context());
        host->setParent(page);
        host->setGeometry(page->rect());
        host->show();
        settle();
        return host;
    }

    // The order the notifier holds, as the order server sent it.
    void holdTaking(const QJsonObject& order)
    {
        ASSERT_TRUE(testutil::runTask(window->container()
                                          .notifier(takingOrderProvider)
                                          ->setOrder(Order::fromJson(testutil::parse(testutil::compact(order))))));
        settle();
    }
    // Lines of the order's own type unless they say otherwise, as the server sends them.
    static QJsonObject takingOrder(QJsonArray lines, QJsonObject extra = {})
    {
        return OrderJson("o-1")
            .number("12")
            .status("open")
            .type("stay")
            .table("12")
            .guests(2)
            .lines(lines, "stay")
            .merge(extra);
    }

    EMenuV1TabletOrderMenuPageCartDetail* row(const QString& lineId) const
    {
        for (auto* r : host->cart->details()->rows())
            if (r->line().id == lineId) return r;
        return nullptr;
    }
    // A tap on a part the line draws itself.
    bool tapPart(const QString& lineId, EMenuV1TabletOrderMenuPageCartDetail::Part part)
    {
        auto* r = row(lineId);
        if (!r) return false;
        const QRect at = r->partRect(part);
        if (at.isEmpty()) return false;
        QTest::mouseClick(r, Qt::LeftButton, {}, at.center());
        return true;
    }
    void openCart()
    {
        host->cartOpen.set(true);
        testutil::waitUntil([&] { return host->cart->pos() == host->cart->restingPosition(); });
    }

    // Goes with the page it sits on.
    QPointer<EMenuHostPage> host;
};

}  // namespace emenutest
