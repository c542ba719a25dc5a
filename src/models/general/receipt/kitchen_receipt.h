#pragma once

#include <optional>

#include <QString>

#include "models/record.h"

struct KitchenReceipt {
    QString id;
    QString companyID;
    bool highlightTimeDue = true;
    bool showHeader = false;
    int headerSpace = 0;
    bool customerName = false;
    bool customerPhoneNumber = false;
    bool showOrderNumber = false;
    int orderNumberSize = 0;
    bool showOrderType = false;
    int orderTypeSize = 0;
    bool showNumberOfPpl = false;
    bool showTable = false;
    bool showOrderTime = false;
    int orderTimeSize = 0;
    bool showCashierInfo = false;
    int cashierInfoSize = 0;
    bool showOneQty = false;
    bool showOneQtyForSubItem = false;
    bool showAbbreviate = false;
    int orderItemSize = 0;
    bool dividedLine = false;
    int footerSpace = 0;
    bool cutOneByOne = false;
    bool separateModification = false;
    int modificationSize = 0;
    bool splitSameItems = false;
    bool showPrice = false;
    bool orderRemark = false;
    int orderRemarkSize = 0;

    // The units of a line that go out now: what was not sent yet when part of it was, else all of it.
    static double unitsBeingSent(double quantity, double sentQuantity);
    // The item quantities of one line as printed: one entry per unit with splitSameItems, else one.
    // With cutOneByOne each entry is a ticket of its own.
    QList<double> itemLineQuantities(double quantity, double sentQuantity) const;
    // Columns of a line given to the item name: 6/10 of it with prices shown, else 9/10.
    int itemNameColumns(int lineColumns) const;

    bool operator==(const KitchenReceipt&) const = default;
    KV_RECORD_DECL(KitchenReceipt)
};

struct LabelFormat {
    std::optional<QString> id;
    std::optional<QString> companyId;
    bool showHeader = false;
    int orderNumberSize = 0;
    bool showLogo = false;
    bool showOrderTime = false;
    int orderTimeSize = 0;
    bool showNumberOfOrder = false;
    bool dividedLine = false;
    bool showBody = false;
    bool itemAbbreviate = false;
    bool languageLayout = false;
    bool showPrice = false;
    bool modifierAbbreviate = false;
    bool separateModifier = false;
    bool showOrderType = false;
    bool customerInfo = false;
    bool showItemNotes = false;

    bool operator==(const LabelFormat&) const = default;
    KV_RECORD_DECL(LabelFormat)
};
