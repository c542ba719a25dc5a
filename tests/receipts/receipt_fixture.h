#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "local_storage/local_storage.h"
#include "models/general/order/order.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "state/state_test_util.h"
#include "support/escpos_decoder.h"
#include "support/store_snapshot_support.h"
#include "tillprint/builder/esc_receipt_builder.h"
#include "tillprint/print_test_util.h"

namespace receipttest {

namespace esc = testutil::escpos;

inline MenuItemPtr item(int id, std::initializer_list<std::pair<int, QString>> names)
{
    auto m = std::make_shared<MenuItem>();
    m->id = id;
    for (const auto& [language, name] : names) {
        MenuItemName row;
        row.languageID = language;
        row.localName = name;
        m->nameList << row;
    }
    return m;
}

inline void routeTo(const MenuItemPtr& m, const QString& printerId)
{
    auto link = std::make_shared<MenuItemPrinter>();
    link->printerID = printerId;
    m->printers << link;
}

inline PrinterOrderType orderTypeOf(const QString& type)
{
    PrinterOrderType t;
    t.orderTypeID = orderTypeIdOf(type);
    return t;
}

// A store with a two-language printer "p1" (bundle "vr" naming sales format "s1" and kitchen
// format "k1"), a handful of menu items and their option names, and the branch "Café-桌12".
class ReceiptStore {
public:
    void prepareStore()
    {
        LocalStorage::setBranch(branch());
        sales.id = "s1";
        kitchen.id = "k1";
        packer.id = "pk1";
        printer.id = "p1";
        printer.name = "Kitchen 1";
        printer.virtualReceiptID = "vr";
        printer.printToLocal = true;
        for (int language : {1, 2}) {
            PrinterLanguage l;
            l.languageID = language;
            printer.languages << l;
        }
        printer.orderTypes << orderTypeOf("stay");
    }
    void dropStore() { testutil::swapStoreSnapshot(nullptr); }

    static Branch branch()
    {
        Branch b;
        b.name = QStringLiteral("Café-桌12");
        b.street = "1 Main St";
        b.city = "Springfield";
        b.state = "IL";
        b.zip = "62701";
        b.phone = "555-0100";
        return b;
    }

    // The snapshot of the current settings, made current for the process.
    StoreSnapshotPtr store()
    {
        auto data = std::make_shared<Data>();
        VirtualReceipt bundle;
        bundle.id = "vr";
        bundle.salesReceiptID = "s1";
        bundle.kitchenReceiptID = "k1";
        bundle.packerReceiptID = "pk1";
        data->virtualReceipts << bundle;
        data->salesReceipt << sales;
        data->kitchenReceipt << kitchen;
        data->packerReceipt << packer;
        data->printers = extraPrinters;
        data->printers.prepend(printer);
        data->tipsSetting = tips;
        data->printerSetting = printerSetting;
        data->posDisplaySetting = PosDisplaySetting{};
        data->posDisplaySetting->displayDiscount = displayDiscount;

        StoreSnapshot::Parts parts;
        parts.data = data;
        for (const MenuItemPtr& m : menuItems) parts.menuItemMap.insert(*m->id, m);
        parts.menuCategories = categories;
        parts.modifierItemNames = {{7, 1, "Extra cheese"}, {7, 2, "加芝士"}, {8, 1, "Onion"}, {8, 2, "Onion"}};
        parts.variantNames = {{3, 1, "Large"}, {3, 2, "大"}};
        for (const Printer& p : data->printers) parts.printers.insert(p.id, p);
        auto snapshot = std::make_shared<const StoreSnapshot>(std::move(parts));
        testutil::swapStoreSnapshot(snapshot);
        return snapshot;
    }

    // The printed lines without their trailing blanks.
    static QStringList lines(const QByteArray& bytes)
    {
        QStringList out;
        for (QString t : esc::decode(bytes).texts()) {
            while (t.endsWith(QLatin1Char(' '))) t.chop(1);
            out << t;
        }
        return out;
    }

    statetest::PreferenceStore preferences;
    SalesReceipt sales;
    KitchenReceipt kitchen;
    PackerReceipt packer;
    Printer printer;
    QList<Printer> extraPrinters;
    TipsSetting tips;
    PrinterSetting printerSetting;
    bool displayDiscount = false;
    QList<MenuItemPtr> menuItems;
    OrderedMap<int, MenuCategory> categories;
};

// Printed lines as the 48 (or 24) character columns place them, for expectations that read like
// the row tables: cells are two wide from U+0100 on.
inline int cells(const QString& text)
{
    int n = 0;
    for (QChar c : text) n += c.unicode() >= 256 ? 2 : 1;
    return n;
}
inline QString centred(const QString& text, int columns = 48)
{
    return QString((columns - cells(text)) / 2, QLatin1Char(' ')) + text;
}
inline QString rightAligned(const QString& text, int columns = 48)
{
    return QString(columns - cells(text), QLatin1Char(' ')) + text;
}
// A label right-aligned in the first 31 columns, its amount at the right edge.
inline QString amountRow(const QString& label, const QString& value)
{
    const QString left = rightAligned(label, 31);
    return left + rightAligned(value, 48 - cells(left));
}
// A label at the left edge, its value at the right edge.
inline QString pairRow(const QString& label, const QString& value)
{
    return label + rightAligned(value, 48 - cells(label));
}

class ReceiptTest : public ::testing::Test, public ReceiptStore {
public:
    void SetUp() override { prepareStore(); }
    void TearDown() override { dropStore(); }
};

inline Order orderFrom(const char* json)
{
    return Order::fromJson(Json::parse(json));
}

}  // namespace receipttest
