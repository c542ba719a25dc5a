#pragma once

// The item and amount views of the split-check page on a counter POS window: each view sits in
// the room the page leaves it (below the app bar and the tabs, above the confirm buttons), over
// a `SplitCheckState` of its own, with the held order set on the order notifier and a catalogue
// whose names the views look up.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/orvo/store_snapshot.h"
#include "providers/taking_order.h"
#include "support/store_snapshot_support.h"
#include "ui/controls_fixture.h"
#include "ui/general/landscape_pos/pages/split_check_page/widgets/split_check_state.h"
#include "utils/translator.h"

namespace splitviews {

// What the page's frame takes above the view (app bar 64, tabs 80) and below it (confirm row).
constexpr int kAboveView = 144;
constexpr int kBelowView = 120;

// Catalogue ids and the names they carry.
enum : int {
    kBurger = 1,
    kFries = 2,
    kCola = 3,
    kSalad = 4,
    kLarge = 10,
    kCheese = 501,
    kBacon = 502,
    kOnion = 503,
};

inline OrderDetail line(const QString& id, int item, int quantity, double subtotal, int splitCount = 0)
{
    OrderDetail d;
    d.id = id;
    d.menuItemID = item;
    d.quantity = quantity;
    d.subtotalAmount = subtotal;
    d.splitCount = splitCount;
    return d;
}

inline OrderDetail breakLine(const QString& id)
{
    OrderDetail d = line(id, 0, 1, 0);
    d.breakLine = true;
    return d;
}

inline Order orderOf(QList<QList<OrderDetail>> seats, double total = 0)
{
    Order o;
    o.id = QStringLiteral("o-1");
    o.orderStatus = QStringLiteral("open");
    o.totalAmount = total;
    for (int s = 0; s < seats.size(); ++s) {
        OrderSeat seat;
        seat.seat = s;
        seat.detailsList = seats[s];
        o.seatList.append(seat);
    }
    return o;
}

class SplitViewsTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Translator::setLanguage(QStringLiteral("en_US"));
        StoreSnapshot::Parts parts;
        const int language = LocalStorage::currentLanguage();
        auto names = [language](auto& table, int id, const char* name) {
            table.add(id, language, QString::fromUtf8(name));
        };
        names(parts.menuItemNames, kBurger, "Burger");
        names(parts.menuItemNames, kFries, "Fries");
        names(parts.menuItemNames, kCola, "Cola");
        names(parts.menuItemNames, kSalad, "Garden (House) Salad");
        names(parts.variantNames, kLarge, "Large");
        names(parts.modifierItemNames, kCheese, "Cheese (aged)");
        names(parts.modifierItemNames, kBacon, "Bacon");
        names(parts.modifierItemNames, kOnion, "Onion");
        testutil::swapStoreSnapshot(std::make_shared<const StoreSnapshot>(std::move(parts)));
    }
    void TearDown() override
    {
        state = nullptr;
        ControlsTest::TearDown();
    }

    void hold(const Order& order)
    {
        ASSERT_TRUE(testutil::runTask(window->container().notifier(takingOrderProvider)->setOrder(order)));
    }

    // The view, made as the page makes it, in the page's room for it.
    template <class View>
    View* open()
    {
        auto* page = window->findChild<QWidget*>(QStringLiteral("HomePage"));
        delete page->layout();
        for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, kAboveView, 0, kBelowView);
        state = new SplitCheckState(page);
        auto* view = new View(context(), state, page);
        column->addWidget(view);
        page->show();
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    static void press(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    static T* child(QWidget* in, const QString& name)
    {
        return in ? in->findChild<T*>(name) : nullptr;
    }
    static QString textOf(QWidget* in, const QString& name)
    {
        auto* label = child<QLabel>(in, name);
        return label ? label->text() : QStringLiteral("<no %1>").arg(name);
    }

    SplitCheckState* state = nullptr;
};

}  // namespace splitviews
