#!/usr/bin/env python3
"""Writes assets/demo_data/demo_data.json: the store configuration of the demo restaurant.

Run once from the repository root after changing it; the output is committed."""
import json
import pathlib

COMPANY = "c2a9e5f17b344d86a0e391f6d2c8b754"
BRANCH = "b7d4c1e25a834f0e9c613e2f8a9d0b45"
EN, ZH = 1, 2


def names(owner_key, owner_id, en, zh, key="localName", short=None):
    rows = []
    for i, (lang, text) in enumerate(((EN, en), (ZH, zh))):
        row = {"id": owner_id * 10 + lang, owner_key: owner_id, "languageID": lang, key: text, "orderIndex": i}
        if short is not None:
            row["shortName"] = short if lang == EN else text
        rows.append(row)
    return rows


CATEGORIES = [
    (1, "Appetizers", "开胃菜", "#E57373", [
        ("Spring Rolls", "春卷", 6.95), ("Pork Dumplings", "猪肉饺子", 8.95), ("Scallion Pancake", "葱油饼", 6.50),
        ("Salt and Pepper Wings", "椒盐鸡翅", 10.95), ("Cucumber Salad", "拍黄瓜", 5.95), ("Crab Rangoon", "蟹角", 7.95),
        ("Edamame", "毛豆", 4.95), ("Shrimp Toast", "虾多士", 8.50)]),
    (2, "Soups", "汤", "#FFB74D", [
        ("Hot and Sour Soup", "酸辣汤", 5.50), ("Wonton Soup", "云吞汤", 5.50), ("Egg Drop Soup", "蛋花汤", 4.95),
        ("Seafood Tofu Soup", "海鲜豆腐汤", 7.95), ("Corn Chicken Soup", "粟米鸡汤", 5.95), ("Miso Soup", "味噌汤", 3.95)]),
    (3, "Noodles", "面", "#FFD54F", [
        ("Beef Chow Fun", "干炒牛河", 14.95), ("Dan Dan Noodles", "担担面", 12.50), ("Chicken Lo Mein", "鸡肉捞面", 12.95),
        ("Singapore Rice Noodles", "星洲炒米", 13.50), ("Beef Noodle Soup", "牛肉面", 14.50), ("Shrimp Pad Thai", "虾仁泰式炒河粉", 14.95),
        ("Cold Sesame Noodles", "麻酱凉面", 9.95), ("Seafood Pan-Fried Noodles", "海鲜两面黄", 16.95)]),
    (4, "Rice", "饭", "#AED581", [
        ("Yangzhou Fried Rice", "扬州炒饭", 12.95), ("Chicken Fried Rice", "鸡肉炒饭", 11.95), ("Beef Fried Rice", "牛肉炒饭", 12.95),
        ("Steamed Rice", "白饭", 2.50), ("Brown Rice", "糙米饭", 3.00), ("Claypot Chicken Rice", "煲仔鸡饭", 15.95),
        ("Pineapple Fried Rice", "菠萝炒饭", 13.95)]),
    (5, "Chef's Specials", "厨师推荐", "#BA68C8", [
        ("Kung Pao Chicken", "宫保鸡丁", 15.95), ("Mapo Tofu", "麻婆豆腐", 13.95), ("Sweet and Sour Pork", "咕噜肉", 15.50),
        ("Peking Duck (Half)", "北京烤鸭(半只)", 32.00), ("Orange Chicken", "陈皮鸡", 15.95), ("Mongolian Beef", "蒙古牛肉", 17.95),
        ("Honey Walnut Shrimp", "核桃虾", 19.95), ("Steamed Whole Fish", "清蒸鱼", 29.95), ("Twice-Cooked Pork", "回锅肉", 15.95),
        ("General Tso's Chicken", "左宗棠鸡", 15.95)]),
    (6, "Vegetables", "蔬菜", "#4DB6AC", [
        ("Garlic Bok Choy", "蒜蓉小白菜", 11.95), ("Dry-Fried Green Beans", "干煸四季豆", 12.50), ("Eggplant in Garlic Sauce", "鱼香茄子", 12.95),
        ("Buddha's Delight", "罗汉斋", 12.95), ("Stir-Fried Pea Shoots", "清炒豆苗", 13.95), ("Broccoli in Oyster Sauce", "蚝油西兰花", 11.50)]),
    (7, "Desserts", "甜品", "#F06292", [
        ("Mango Pudding", "芒果布丁", 5.95), ("Sesame Balls", "芝麻球", 5.50), ("Egg Tarts", "蛋挞", 5.95),
        ("Red Bean Soup", "红豆沙", 4.95), ("Fried Ice Cream", "炸冰淇淋", 6.95)]),
    (8, "Drinks", "饮料", "#64B5F6", [
        ("Jasmine Tea", "茉莉花茶", 2.95), ("Bubble Milk Tea", "珍珠奶茶", 5.50), ("Fresh Lemonade", "鲜柠檬水", 3.95),
        ("Soy Milk", "豆浆", 2.95), ("Coca-Cola", "可口可乐", 2.50), ("Sparkling Water", "气泡水", 2.95),
        ("Iced Coffee", "冰咖啡", 3.95), ("Tsingtao Beer", "青岛啤酒", 6.50)]),
]

# The kiosk's attract screen (type 1): pictures the program ships, drawn by scripts/make_images.cpp.
KIOSK_ADS = [{"id": n, "url": f"asset:images/demo/kiosk_ad_{n}.jpg", "name": f"kiosk_ad_{n}.jpg", "type": 1}
             for n in (1, 2, 3)]
# The customer display's idle pictures (the branch's advertisements), drawn by the same script.
DISPLAY_ADS = [{"id": 10 + n, "imageUrl": f"asset:images/demo/display_ad_{n}.jpg", "imageName": f"display_ad_{n}.jpg",
                "oriImageName": f"display_ad_{n}.jpg", "companyID": COMPANY, "type": 1} for n in (1, 2, 3)]
DEMO_TENDERS = (1, 3)  # cash and card: the tenders the demo order takes without a server
SIZE_GROUP = 1        # soups and drinks
SPICE_GROUP = 1       # required, noodles and specials
PROTEIN_GROUP = 2     # required, fried rice and lo mein
ADDON_GROUP = 3       # optional
REQUEST_GROUP = 4     # special requests (type "2")
SWEET_GROUP = 5       # optional, bubble tea
PRINTERS = [("kitchen-1", "Kitchen Printer", "vr-kitchen"), ("bar-1", "Bar Printer", "vr-bar"),
            ("receipt-1", "Front Receipt Printer", "vr-sales")]


def option(group, oid, en, zh, price=0.0, default=False, order=0):
    return {"id": oid, "branchId": BRANCH, "modifierGroupID": group, "price": price, "isMandatory": False,
            "isDefault": default, "isSelfOrder": True, "enabled": True, "isDeleted": False, "orderIndex": order,
            "nameList": names("modifierItemID", oid, en, zh)}


def group(gid, en, zh, lo, hi, options, gtype="1", order=0, color="#90A4AE"):
    return {"id": gid, "branchId": BRANCH, "companyID": COMPANY, "minSelections": lo, "maxSelections": hi,
            "color": color, "isDisplayAmt": True, "allowSameOption": False, "isSelfOrder": True, "isDeleted": False,
            "isActive": True, "orderIndex": order, "type": gtype,
            "nameList": names("modifierGroupID", gid, en, zh), "modifierItems": options}


def sales_receipt(rid, name, unpaid_footer):
    """A sales receipt format: every key of the record, laid out as a counter receipt."""
    return {"id": rid, "companyID": COMPANY, "highlightTimeDue": True, "reprintCountSize": 8,
            "showHeader": True, "headerSpace": 10, "showLogo": True, "showStoreInfo": True, "showOrderType": True,
            "storeInfoSize": 9, "showCustomerInfo": True, "customerInfoSize": 9, "headerText": name,
            "showOrderNumber": True, "orderNumberSize": 16, "showTable": True, "tableSize": 12,
            "showNumberOfPpl": True, "showOrderTime": True, "orderTimeSize": 9, "showCashierInfo": True,
            "cashierInfoSize": 9, "showOrder": True, "showOneQty": True, "orderItemSize": 10, "showAbbreviate": False,
            "separateModification": True, "modificationSize": 9, "dividedLine": False, "splitSameItems": False,
            "showPaymentInfo": True, "subtotalSize": 10, "totalAmtSize": 12, "showPaymentType": True,
            "paymentTypeSize": 10, "showPaymentStatus": True, "paymentStatusSize": 10, "showFooter": True,
            "showPONumber": False, "showBarcode": False, "showTips": True, "unpaidShowTips": True, "orderRemark": True,
            "orderRemarkSize": 9, "tipsSize": 9, "footerTextSize": 9, "unpaidFooterTextSize": 9,
            "footerText": "Thank you for dining with us!", "unpaidFooterText": unpaid_footer, "showOffers": True,
            "footerSpace": 20, "unpaidFooterSpace": 20, "showModGroupName": False, "showModifier": True,
            "showModifierPrice": True, "showSpecialRequest": True, "showComboModifier": True,
            "showComboModifierPrice": True, "showComboSpecialRequest": True, "unpaidShowBarcode": False,
            "showSurchargePaymentInfo": True, "dualPrices": "simple", "paidShowSurchargePaymentInfo": True,
            "paidDualPrices": "simple", "barcodeOrderTypeList": []}


def packer_receipt(rid):
    return {"id": rid, "companyID": COMPANY, "highlightTimeDue": True, "reprintCountSize": 8, "showHeader": True,
            "headerSpace": 10, "showLogo": False, "showStoreInfo": True, "storeInfoSize": 9,
            "showCustomerInfo": True, "customerInfoSize": 10, "headerText": "Packing Slip", "showOrderNumber": True,
            "orderNumberSize": 16, "showTable": True, "tableSize": 12, "showNumberOfPpl": False,
            "showOrderTime": True, "orderTimeSize": 9, "showCashierInfo": False, "cashierInfoSize": 9,
            "showOrder": True, "orderRemark": True, "orderRemarkSize": 10, "showOneQty": True, "orderItemSize": 11,
            "showAbbreviate": False, "showItemPrice": False, "showSidesPrice": False, "showModGroupName": False,
            "separateModification": True, "modificationSize": 10, "dividedLine": True, "splitSameItems": False,
            "showPaymentInfo": False, "showPaymentType": True, "paymentTypeSize": 10, "subtotalSize": 10,
            "totalAmtSize": 12, "showPaymentStatus": True, "paymentStatusSize": 12, "showFooter": True,
            "showPONumber": False, "footerTextSize": 9, "footerText": "Please check your order before leaving.",
            "showOffers": False, "footerSpace": 20, "showTips": False, "tipsSize": 9, "showComboModifier": True,
            "showComboModifierPrice": False, "showComboSpecialRequest": True, "showBarcode": False,
            "printQRCodeUnpaidOrder": False, "showSurchargePaymentInfo": False, "dualPrices": "simple",
            "barcodeOrderTypeList": []}


def kitchen_receipt(rid, with_customer):
    return {"id": rid, "companyID": COMPANY, "highlightTimeDue": True, "showHeader": True, "headerSpace": 10,
            "customerName": with_customer, "customerPhoneNumber": False, "showOrderNumber": True,
            "orderNumberSize": 16, "showOrderType": True, "orderTypeSize": 14, "showNumberOfPpl": True,
            "showTable": True, "showOrderTime": True, "orderTimeSize": 10, "showCashierInfo": True,
            "cashierInfoSize": 10, "showOneQty": True, "showOneQtyForSubItem": False, "showAbbreviate": False,
            "orderItemSize": 14, "dividedLine": True, "footerSpace": 20, "cutOneByOne": False,
            "separateModification": True, "modificationSize": 12, "splitSameItems": False, "showPrice": False,
            "orderRemark": True, "orderRemarkSize": 12}


def close_out_format(rid):
    flags = ["showHeader", "showTimeOfActions", "branchAddress", "branchPhone", "closeOutSummary", "salesBreakdown",
             "sales", "paymentSummary", "cashPayment", "creditCardPayment", "creditCardSale", "creditCardBank",
             "loyalty", "otherPayments", "prepaid", "giftCardSales", "certificateSales", "loyaltyReloads",
             "salesSummary", "foodSales", "salesCategory", "surcharge", "orderSummary", "bar", "barBreakdown",
             "pickUp", "pickUpBreakdown", "delivery", "deliveryBreakdown", "togo", "togoBreakdown", "dineIn",
             "dineInBreakdown", "otherDetails", "deletedDishBreakdown", "discount", "unpaidOrder",
             "voidOrderBreakdown", "payout", "tipSummary", "creditCardTips", "celebrationCakes", "taxSummary",
             "taxInfo", "averageSales", "review"]
    off = {"celebrationCakes", "loyalty", "loyaltyReloads", "certificateSales", "delivery", "deliveryBreakdown"}
    out = {"id": rid, "companyID": COMPANY}
    out.update({f: f not in off for f in flags})
    return out


# Every permission flag of a staff type; a type grants the ones it lists.
STAFF_FLAGS = ["takeOrder", "openDrawer", "giftCardSell", "certificateSell", "payout", "voidOrders", "tipAdjust",
               "tipAdjustBatchClose", "customerInfo", "accessSummary", "discountEmployee", "rewardReload",
               "rewardRedeem", "priceOverride", "priceOverrideMarkup", "reopenOrders", "closeOut", "closeOutHistory",
               "discountAll", "tipAdjustRefund", "terminalSetting", "viewTransactions", "viewAllTransactions",
               "voidTransactions", "floorPlanEdit", "changeServer", "taxExempt", "houseComp", "approveOT",
               "surcharge", "modifyPayout", "acceptCash", "removeLocks", "voidSide", "deleteItem", "splitOrder",
               "changeGuestNumber", "switchTable", "comp", "combineOrder", "accessPaymentPage", "allowDoPayment",
               "transferItem", "shareTable", "reprint", "priceReduction", "qtyReduction", "createHouseAccount",
               "editHouseAccountCreditLimit", "editHouseAccountBillingDate", "editHouseAccountNumber",
               "enableExistingHouseAccount", "disableHouseAccount", "changeItemInfo", "printUnsentReceipt", "barTab",
               "exitPos"]


def reason(rid, name, default=False):
    return {"id": rid, "name": name, "isDeleted": False, "isParent": False, "parentId": None, "default": default}


def payout_category(cid, name, tips=False):
    return {"branchId": BRANCH, "companyId": COMPANY, "id": cid, "isDeleted": False, "name": name,
            "isSystemRequired": tips, "isTips": tips, "isParent": False, "parentId": None}


def suggestion(sid, is_discount, amounts, percents):
    """Preset amounts and percentages (10 is 10 %) of the surcharge or discount dialog."""
    out = {"iD2": sid, "branchID": BRANCH, "companyID": COMPANY}
    out.update({f"amt{i + 1}": a for i, a in enumerate(amounts)})
    out.update({f"perc{i + 1}": p for i, p in enumerate(percents)})
    out["isDiscount"] = is_discount
    return out


def time_of_day(hhmm):
    return f"1970-01-01T{hhmm}:00"


def build():
    groups = [
        group(SPICE_GROUP, "Spice Level", "辣度", 1, 1, [
            option(1, 101, "Mild", "微辣", default=True, order=0), option(1, 102, "Medium", "中辣", order=1),
            option(1, 103, "Hot", "大辣", order=2), option(1, 104, "Not Spicy", "不辣", order=3)], order=1, color="#EF5350"),
        group(PROTEIN_GROUP, "Choice of Protein", "选择肉类", 1, 1, [
            option(2, 201, "Chicken", "鸡肉", order=0), option(2, 202, "Beef", "牛肉", 2.0, order=1),
            option(2, 203, "Shrimp", "虾", 3.0, order=2), option(2, 204, "Tofu", "豆腐", order=3)], order=2),
        group(ADDON_GROUP, "Add-ons", "加料", 0, 3, [
            option(3, 301, "Fried Egg", "煎蛋", 1.5, order=0), option(3, 302, "Extra Vegetables", "加菜", 2.0, order=1),
            option(3, 303, "Chili Oil", "辣椒油", 0.5, order=2), option(3, 304, "Extra Noodles", "加面", 2.5, order=3)],
            order=3, color="#66BB6A"),
        group(REQUEST_GROUP, "Kitchen Requests", "厨房要求", 0, 0, [
            option(4, 401, "Onion", "洋葱", order=0), option(4, 402, "Garlic", "蒜", order=1),
            option(4, 403, "MSG", "味精", order=2), option(4, 404, "Sauce", "酱汁", order=3),
            option(4, 405, "Cilantro", "香菜", order=4)], gtype="2", order=4, color="#FFCA28"),
        group(SWEET_GROUP, "Sweetness", "甜度", 0, 1, [
            option(5, 501, "Regular Sugar", "正常糖", default=True, order=0), option(5, 502, "Half Sugar", "半糖", order=1),
            option(5, 503, "No Sugar", "无糖", order=2)], order=5, color="#8D6E63"),
    ]
    variant_groups = [{
        "id": SIZE_GROUP, "branchId": BRANCH, "companyID": COMPANY, "isDeleted": False, "isActive": True, "orderIndex": 1,
        "nameList": names("variantGroupID", SIZE_GROUP, "Size", "份量", key="fullName"),
        "variantList": [
            {"id": 11, "variantGroupID": SIZE_GROUP, "isEnabled": True, "isDeleted": False, "orderIndex": 0,
             "nameList": names("variantID", 11, "Small", "小", key="fullName")},
            {"id": 12, "variantGroupID": SIZE_GROUP, "isEnabled": True, "isDeleted": False, "orderIndex": 1,
             "nameList": names("variantID", 12, "Large", "大", key="fullName")}]}]

    categories, items, rows_by_category = [], [], {}
    item_id = 1000
    for cid, en, zh, color, dishes in CATEGORIES:
        categories.append({"id": cid, "companyID": COMPANY, "branchID": BRANCH, "colorCode": color, "active": True,
                           "isDeleted": False, "onlineVisible": True, "localVisible": True, "isForSelfOrder": True,
                           "orderIndex": cid, "nameList": names("menuCategoryID", cid, en, zh),
                           "showOnSalesReceipt": True})
        rows_by_category[cid] = []
        for order, (den, dzh, price) in enumerate(dishes):
            item_id += 1
            printer = "bar-1" if cid == 8 else "kitchen-1"
            item = {"id": item_id, "companyID": COMPANY, "branchID": BRANCH, "description": "", "onlineVisible": True,
                    "localVisible": True, "orderIndex": order, "menuCategoryID": cid, "imageID": None,
                    "colorCode": color, "defaultPrice": price, "isMultiPrice": False, "active": True,
                    "isDeleted": False, "isForSelfOrder": True, "useScale": False, "unitType": "", "isSoldOut": False,
                    "nameList": names("menuItemID", item_id, den, dzh, short=den[:12]),
                    "priceList": [{"menuItemID": item_id, "orderTypeID": 1, "price": price, "isDefault": True}],
                    "taxes": [{"menuItemId": item_id, "taxId": 1}],
                    "printers": [{"menuItemID": item_id, "printerID": printer}],
                    "modifierGroups": [], "variantGroups": [], "comboSections": []}
            links = []
            if cid in (3, 5):
                links.append((SPICE_GROUP, 0))
            if den in ("Chicken Lo Mein", "Yangzhou Fried Rice", "Pineapple Fried Rice", "Shrimp Pad Thai"):
                links.append((PROTEIN_GROUP, 0))
            if cid in (3, 4, 5, 6):
                links.append((ADDON_GROUP, 2))
            if den == "Bubble Milk Tea":
                links.append((SWEET_GROUP, 0))
            item["modifierGroups"] = [{"menuItemID": item_id, "modifierGroupID": g, "orderIndex": i + o}
                                      for i, (g, o) in enumerate(links)]
            if cid in (2, 8) and den not in ("Coca-Cola", "Tsingtao Beer", "Sparkling Water"):
                item["variantGroups"] = [{"menuItemID": item_id, "variantGroupID": SIZE_GROUP, "orderIndex": 0}]
                item["isMultiPrice"] = True
                item["priceList"] = [
                    {"menuItemID": item_id, "orderTypeID": 1, "variantIds": "11", "price": price, "isDefault": True},
                    {"menuItemID": item_id, "orderTypeID": 1, "variantIds": "12", "price": round(price + 2.0, 2)}]
            items.append(item)
            rows_by_category[cid].append((item_id, price, order))
    by_name = {i["nameList"][0]["localName"]: i["id"] for i in items}

    combos = [
        ("Lunch Combo", "午市套餐", 13.95, [
            ("Choose a Main", 1, 1, ["Kung Pao Chicken", "Orange Chicken", "Mapo Tofu", "Mongolian Beef"]),
            ("Choose a Soup", 1, 1, ["Hot and Sour Soup", "Wonton Soup", "Egg Drop Soup"]),
            ("Choose a Drink", 0, 1, ["Jasmine Tea", "Soy Milk", "Coca-Cola"])]),
        ("Family Dinner for Four", "四人家庭套餐", 68.00, [
            ("Appetizers", 2, 2, ["Spring Rolls", "Pork Dumplings", "Crab Rangoon", "Scallion Pancake"]),
            ("Mains", 3, 3, ["Peking Duck (Half)", "Sweet and Sour Pork", "Honey Walnut Shrimp", "Kung Pao Chicken",
                             "Garlic Bok Choy"]),
            ("Rice or Noodles", 1, 1, ["Yangzhou Fried Rice", "Chicken Lo Mein"])]),
    ]
    sized = {i["id"] for i in items if i["variantGroups"]}

    def combo_sizes(sid, iid):
        # A sized choice is offered in each size inside the combo, the large one for a little more.
        if iid not in sized:
            return []
        return [{"menuItemId": iid, "sectionId": sid, "variantName": vn, "variantId": vid, "price": pr,
                 "orderIndex": k, "enabled": True}
                for k, (vid, vn, pr) in enumerate(((11, "Small", 0.0), (12, "Large", 1.0)))]

    combo_rows = []
    for order, (en, zh, price, sections) in enumerate(combos):
        item_id += 1
        secs = []
        for sorder, (sname, lo, hi, choices) in enumerate(sections):
            sid = f"combo-{item_id}-{sorder + 1}"
            secs.append({"id": sid, "menuItemId": item_id, "sectionName": sname, "sectionDescription": "",
                         "minSelections": lo, "maxSelections": hi, "allowSameOption": False, "orderIndex": sorder,
                         "items": [{"sectionId": sid, "menuItemId": by_name[c], "price": 0.0,
                                    "prices": combo_sizes(sid, by_name[c]), "orderIndex": k, "isDefault": k == 0}
                                   for k, c in enumerate(choices)]})
        items.append({"id": item_id, "companyID": COMPANY, "branchID": BRANCH, "description": "", "onlineVisible": True,
                      "localVisible": True, "orderIndex": 100 + order, "menuCategoryID": 5, "colorCode": "#7E57C2",
                      "defaultPrice": price, "isMultiPrice": False, "active": True, "isDeleted": False,
                      "isForSelfOrder": True, "useScale": False, "unitType": "", "isSoldOut": False,
                      "nameList": names("menuItemID", item_id, en, zh, short=en[:12]),
                      "priceList": [{"menuItemID": item_id, "orderTypeID": 1, "price": price, "isDefault": True}],
                      "taxes": [{"menuItemId": item_id, "taxId": 1}],
                      "printers": [{"menuItemID": item_id, "printerID": "kitchen-1"}],
                      "modifierGroups": [], "variantGroups": [], "comboSections": secs})
        combo_rows.append((item_id, price, 100 + order))
    rows_by_category[5].extend(combo_rows)

    items_by_id = {i["id"]: i for i in items}

    def row_prices(menu_id, cid, iid):
        # A menu-book row offers one price per size; the counter sells a size at its row price.
        item = items_by_id[iid]
        if not item["isMultiPrice"]:
            return []
        return [{"menuId": menu_id, "menuCategoryId": cid, "menuItemId": iid, "variantId": int(p["variantIds"]),
                 "price": p["price"], "isDefault": p.get("isDefault", False), "isActived": True, "enabled": True}
                for p in item["priceList"] if p.get("variantIds")]

    def book(menu_id, en, zh, category_ids, order, self_order=True):
        cats = []
        for corder, cid in enumerate(category_ids):
            cats.append({"menuID": menu_id, "menuCategoryID": cid, "orderIndex": corder, "items": [
                {"menuId": menu_id, "menuItemId": iid, "orderIndex": o, "menuCategoryId": cid, "defaultPrice": p,
                 "multiPrice": items_by_id[iid]["isMultiPrice"], "tags": [], "membershipPrices": [],
                 "prices": row_prices(menu_id, cid, iid)}
                for iid, p, o in rows_by_category[cid]]})
        return {"id": menu_id, "active": True, "isDeleted": False, "onlineVisible": True, "localVisible": True,
                "isForSelfOrder": self_order, "branchID": BRANCH, "companyID": COMPANY, "orderIndex": order,
                "colorCode": "#1E88E5", "isUsingSchedule": False, "nameList": names("menuID", menu_id, en, zh, short=en),
                "schedules": [], "menuCategories": cats, "menuItems": []}

    menus = [book(1, "All Day", "全日菜单", [1, 2, 3, 4, 5, 6, 7, 8], 0), book(2, "Lunch", "午市菜单", [1, 2, 3, 4, 8], 1, self_order=False)]
    # The self-order screens list a category once for each of their menus: the lunch book, whose
    # categories the all-day one holds too, stays on the staff's screens.

    prefixes = [{"id": i + 1, "companyID": COMPANY, "branchID": BRANCH, "type": str(i + 1), "enabled": True,
                 "orderIndex": i, "nameList": [
                     {"id": (i + 1) * 10 + 1, "specialRequestPrefixID": i + 1, "languageID": EN, "localName": en,
                      "shortName": en, "onlineName": en, "orderIndex": 0},
                     {"id": (i + 1) * 10 + 2, "specialRequestPrefixID": i + 1, "languageID": ZH, "localName": zh,
                      "shortName": zh, "onlineName": zh, "orderIndex": 1}]}
                for i, (en, zh) in enumerate([("No", "不要"), ("Extra", "多"), ("Less", "少"), ("Add", "加"),
                                              ("On the Side", "分开放")])]

    def staff_type(tid, name, color, manager):
        flags = ["takeOrder", "openDrawer", "customerInfo", "reprint", "acceptCash", "accessPaymentPage",
                 "allowDoPayment", "switchTable", "changeGuestNumber", "splitOrder", "printUnsentReceipt"]
        if manager:
            flags += ["giftCardSell", "certificateSell", "payout", "voidOrders", "tipAdjust", "tipAdjustBatchClose",
                      "accessSummary", "discountEmployee", "priceOverride", "reopenOrders", "closeOut",
                      "closeOutHistory", "discountAll", "terminalSetting", "viewTransactions", "viewAllTransactions",
                      "voidTransactions", "floorPlanEdit", "changeServer", "taxExempt", "houseComp", "removeLocks",
                      "deleteItem", "comp", "combineOrder", "transferItem", "shareTable", "priceReduction",
                      "qtyReduction", "changeItemInfo", "barTab", "exitPos", "voidSide", "approveOT", "surcharge",
                      "modifyPayout", "rewardReload", "rewardRedeem", "tipAdjustRefund", "createHouseAccount",
                      "editHouseAccountCreditLimit", "editHouseAccountBillingDate", "editHouseAccountNumber",
                      "enableExistingHouseAccount", "disableHouseAccount"]
        t = {"id": tid, "companyID": COMPANY, "name": name, "employeeDiscount": 0.0, "colorCode": color,
             "description": "", "isDeleted": False, "timeInterval": 15, "accessOrdersPage": 2 if manager else 0,
             "closeOutAccessOption": "all" if manager else "none", "isForSelfOrderUser": False,
             "creditCardOnly": False,
             # Every tender the demo takes, so a walk through it never stops at a supervisor gate.
             "paymentPermissions": [{"staffTypeId": tid, "paymentTypeId": p} for p in DEMO_TENDERS]}
        # The manager holds every permission, so no gate stops a walk through the demo store.
        t.update({f: manager or f in flags for f in STAFF_FLAGS})
        return t

    staff_types = [staff_type(1, "Manager", "#D32F2F", True), staff_type(2, "Server", "#1976D2", False),
                   staff_type(3, "Cashier", "#388E3C", False)]
    kiosk_type = {"id": 4, "companyID": COMPANY, "name": "Self Order", "employeeDiscount": 0.0, "colorCode": "#757575",
                  "description": "Kiosk and table-side orders", "isDeleted": False, "timeInterval": 15,
                  "isForSelfOrderUser": True, "creditCardOnly": False, "accessOrdersPage": 0,
                  "paymentPermissions": [{"staffTypeId": 4, "paymentTypeId": p} for p in DEMO_TENDERS],
                  "closeOutAccessOption": "none"}
    kiosk_type.update({f: f in ("takeOrder", "acceptCash", "allowDoPayment") for f in STAFF_FLAGS})
    staff_types.append(kiosk_type)
    people = [(1, "Manager", "Mei", "Lin", "1111", 1, True), (2, "Kevin", "Kevin", "Chan", "2222", 2, False),
              (3, "Sara", "Sara", "Wong", "3333", 2, False), (4, "Leo", "Leo", "Zhang", "4444", 3, False),
              (5, "Self order", "Self", "Order", "9999", 4, False)]
    types_by_id = {t["id"]: t for t in staff_types}
    staffs = [{"id": sid, "companyID": COMPANY, "branchID": BRANCH, "nickName": nick, "firstName": first,
               "lastName": last, "fileID": None, "posPin": pin, "employeeCard": "", "isUsingFingerprint": False, "active": True,
               "isDeleted": False, "isNeedClockIn": tid in (2, 3), "isSuperUser": sid == 1,
               "isSelfOrderUser": tid == 4,
               "permissionsList": [{"staffId": sid, "staffTypeID": tid, "staffType": types_by_id[tid]}]}
              for sid, nick, first, last, pin, tid, _ in people]

    def table(tid, name, section, x, y, seats, shape):
        return {"id": tid, "name": name, "sectionId": section, "tableTypeId": shape, "sectionObjectId": 1,
                "width": 90.0, "height": 90.0, "x": float(x), "y": float(y), "rotation": 0, "color": "#8D6E63",
                "tableStatus": "available", "seatTime": None, "seats": seats, "duration": None, "guests": 0,
                "server": None, "hasQROrder": False, "orderTotal": None, "orderNumber": None, "tableType": None,
                "orderList": [], "floorType": None, "customerName": None, "chairs": []}

    floor = [
        {"id": "section-main", "companyId": COMPANY, "branchId": BRANCH, "name": "Main Dining", "width": 1200.0,
         "height": 800.0, "orderIndex": 0, "color": "#F5F5F5", "floorType": "dinein", "decorationList": [], "chairs": [],
         "tableList": [table(f"main-{n}", f"T{n}", "section-main", 60 + ((n - 1) % 5) * 220, 80 + ((n - 1) // 5) * 300,
                             4 if n % 3 else 6, "square" if n % 2 else "round") for n in range(1, 11)]},
        {"id": "section-patio", "companyId": COMPANY, "branchId": BRANCH, "name": "Patio", "width": 900.0,
         "height": 600.0, "orderIndex": 1, "color": "#E8F5E9", "floorType": "dinein", "decorationList": [], "chairs": [],
         "tableList": [table(f"patio-{n}", f"P{n}", "section-patio", 60 + ((n - 1) % 3) * 260, 80 + ((n - 1) // 3) * 260,
                             2 if n % 2 else 4, "round") for n in range(1, 7)]},
        {"id": "section-bar", "companyId": COMPANY, "branchId": BRANCH, "name": "Bar", "width": 1200.0,
         "height": 500.0, "orderIndex": 2, "color": "#FFF8E1", "floorType": "bar", "decorationList": [], "chairs": [],
         "tableList": [table(f"bar-{n}", f"B{n}", "section-bar", 60 + (n - 1) * 140, 180, 1, "round")
                       for n in range(1, 9)]},
    ]
    table_types = [{"id": "square", "companyId": COMPANY, "branchId": BRANCH, "name": "Square"},
                   {"id": "round", "companyId": COMPANY, "branchId": BRANCH, "name": "Round"}]

    def virtual_receipt(vid, name, type_id, order, sales=None, kitchen=None, close_out=None, label=None,
                        packer=None):
        return {"id": vid, "companyID": COMPANY, "name": name, "salesReceiptID": sales, "kitchenReceiptID": kitchen,
                "closeOutReportID": close_out, "labelFormatID": label, "packerReceiptID": packer,
                "receiptTypeID": type_id, "orderIndex": order}

    virtual_receipts = [
        virtual_receipt("vr-sales", "Sales Receipt", 1, 0, sales="sr-1", close_out="co-1"),
        virtual_receipt("vr-kitchen", "Kitchen Ticket", 2, 1, kitchen="kr-1"),
        virtual_receipt("vr-bar", "Bar Ticket", 2, 2, kitchen="kr-2"),
        virtual_receipt("vr-packer", "Packer Slip", 3, 3, packer="pr-1"),
        virtual_receipt("vr-label", "Drink Label", 4, 4, label="lf-1"),
    ]
    printers = [{"id": pid, "branchID": BRANCH, "name": name, "virtualReceiptID": vr, "copies": 1,
                 "selfOrderPrinter": pid == "kitchen-1", "printToLocal": False,
                 "virtualReceipt": next(v for v in virtual_receipts if v["id"] == vr),
                 "languages": [{"printerID": pid, "languageID": EN, "orderIndex": 0},
                               {"printerID": pid, "languageID": ZH, "orderIndex": 1}],
                 "orderTypes": []} for pid, name, vr in PRINTERS]

    data = {
        "menus": menus,
        "menuCategories": categories,
        "menuItems": items,
        "modificationGroups": groups,
        "variantGroups": variant_groups,
        "salesCategories": [{"id": i + 1, "branchID": BRANCH, "companyID": COMPANY, "name": name, "isDeleted": False,
                             "isParent": False, "parentId": None} for i, name in enumerate(["Food", "Beverage"])],
        "specialRequestPrefixes": prefixes,
        "staffTypes": staff_types,
        "staffs": staffs,
        "shifts": [],
        "compositions": [],
        "inventoryItems": [],
        "posDisplaySetting": {"branchId": BRANCH, "companyId": COMPANY, "displayFontSize": 16, "groupSameProduct": True,
                              "id": 1, "orderNumbers": 100, "payByGiftCard": True, "payByOthers": True,
                              "payByVoucher": False, "slideshowSpeed": 5, "orderBySeat": False, "skipTablePin": True,
                              "editFloorPlan": True, "delaySend": False, "customerDisplayType": 1, "signatureType": 1,
                              "dineIn": True, "stay": True, "toGo": True, "noSale": True, "clockIn": True,
                              "pickUp": True, "delivery": False, "driveThru": False, "bar": True,
                              "creditCardTypes": True, "amex": True, "discover": True, "mastercard": True,
                              "visa": True, "wechat": False, "venmo": False, "alipay": False, "googlePay": True,
                              "applePay": True, "showItemPrice": True, "showItemImage": False,
                              "orderDetailDisplayFormats": [], "branchIds": [BRANCH], "secondLanguage": "zh-Hans",
                              "displayDiscount": True},
        "posOtherSetting": {"id": 1, "branchId": BRANCH, "companyId": COMPANY, "allowPayout": True, "autoLogout": 120,
                            "resetOrderNum": True, "themeColor": "#75B691", "timeClock": 1,
                            "languages": [{"posOtherSettingId": 1, "languageId": EN},
                                          {"posOtherSettingId": 1, "languageId": ZH}],
                            "branchIds": [BRANCH], "autoCleanTable": True, "creditCardDeviceBatchCloseSetting": "manual"},
        # Every order road of the counter on the home grid, four to a row.
        "posHomeSetting": [{"id": i + 1, "branchID": BRANCH, "typeId": t, "x": i % 4, "y": i // 4, "color": c}
                           for i, (t, c) in enumerate([(7, "#6CBEBF"), (6, "#42A5F5"), (9, "#5C6BC0"), (3, "#FFA726"),
                                                       (5, "#66BB6A"), (2, "#26A69A"), (10, "#8D6E63"), (8, "#EC407A"),
                                                       (11, "#7E57C2"), (4, "#78909C"), (1, "#EF5350")])],
        "posDeliverySetting": {"branchID": BRANCH, "defaultPickupPrepTime": 15, "defaultDeliveryPrepTime": 40,
                               "defaultDeliveryFee": 3.99},
        "tipsSetting": {"id": 1, "branchId": BRANCH, "companyId": COMPANY, "tipsThreshold": 10.0,
                        "isTipBeforeTax": True, "isTipAfterOrderDiscount": False, "tip1Perc": 15, "tip2Perc": 18,
                        "tip3Perc": 20, "tip4Perc": 25, "tip1Amt": 1.0, "tip2Amt": 2.0, "tip3Amt": 3.0,
                        "tip4Amt": 5.0, "creditCardTipRate": 0.0, "serviceChargeCondition": None,
                        "serviceChargePercentage": None, "gratutityCondition": None, "gratutityPercentage": None,
                        "paymentAdjustmentType": 0, "ccSurchargeDisplayName": "Card Surcharge",
                        "cashDiscountDisplayName": "Cash Discount", "ccSurchargeValue": 0.0, "ccSurchargeFlag": 0,
                        "cashDiscountValue": 0.0, "cashDiscountFlag": 0, "ccSurchargeDisplayOnly": False,
                        "branchIds": [BRANCH], "specificTipSuggestionList": [], "defaultTipPercIndex": 1,
                        "defaultTipAmtIndex": 1, "tipSharingType": None},
        "printerSetting": {"branchID": BRANCH, "printerNumSlip": False, "reqGiftCardSignature": False,
                           "autoSalesReceipt": True, "ccInSalesReceipt": True, "ccInCustomerSalesReceipt": True,
                           "ccInMerchantSalesReceipt": True, "signatureBeforeTipSuggestion": False,
                           "ccReceiptPrintAction": 0, "followSalesReceiptTipSuggestion": True},
        "selfOrderSetting": {"companyID": COMPANY, "imageID": None, "showStayToGo": True, "enableRewards": False, "acceptCashPmt": True,
                             "acceptCitconPmt": False, "receiptAfterPay": True, "kioskADImagesList": KIOSK_ADS,
                             "receiptOptions": [{"receiptOption": 0}, {"receiptOption": 3}], "printUnpaidReceiptOnFail": True, "directSendKitchen": True,
                             "displayCustomerName": True, "tableTrackerMode": False, "displayCommentButton": True},
        "tableOrderSetting": {"enabled": True, "id": "tos-1"},
        "pickupScreenSetting": {"usePickupScreen": False},
        "surchargeSetting": [],
        "discountSetting": [{"id": "ds-1", "companyId": COMPANY, "branchId": BRANCH, "name": "Staff Meal", "rate": 50.0,
                             "rateType": 1, "auto": False, "index": 0, "orderTypes": [], "paymentTypes": []},
                            {"id": "ds-2", "companyId": COMPANY, "branchId": BRANCH, "name": "Five Off", "rate": 5.0,
                             "rateType": 2, "auto": False, "index": 1, "orderTypes": [], "paymentTypes": []}],
        "clockInOutSettings": {"id": "att-1", "clockInWithoutShift": True, "printReportAtClockOut": True,
                               "autoClockOut": True, "autoClockOutTime": time_of_day("23:30"), "gracePeriod": 10,
                               "threshold": 15},
        "virtualReceipts": virtual_receipts,
        "salesReceipt": [sales_receipt("sr-1", "Golden Lotus Kitchen", "Tips are appreciated. Thank you!")],
        "packerReceipt": [packer_receipt("pr-1")],
        "kitchenReceipt": [kitchen_receipt("kr-1", True), kitchen_receipt("kr-2", False)],
        "labelFormat": [{"id": "lf-1", "companyId": COMPANY, "showHeader": True, "orderNumberSize": 14,
                         "showLogo": False, "showOrderTime": True, "orderTimeSize": 9, "showNumberOfOrder": True,
                         "dividedLine": True, "showBody": True, "itemAbbreviate": False, "languageLayout": False,
                         "showPrice": False, "modifierAbbreviate": False, "separateModifier": True,
                         "showOrderType": True, "customerInfo": True, "showItemNotes": True}],
        "closeOutReportSetting": [close_out_format("co-1")],
        "voidReasons": [reason(1, "Customer changed mind", True), reason(2, "Kitchen error"),
                        reason(3, "Wrong table")],
        "payoutCategories": [payout_category(1, "Supplies"), payout_category(2, "Delivery driver"),
                             payout_category(3, "Tips paid out", tips=True)],
        "paymentTypes": [{"companyID": COMPANY, "paymentTypeID": t, "isEnabled": True} for t in (1, 3, 5, 6, 7)],
        "paymentTypesBranch": [{"branchID": BRANCH, "companyID": COMPANY, "name": name, "unicode": glyph,
                                "typeID": t, "index": i}
                               for i, (t, name, glyph) in enumerate([(1, "Cash", "f2e0"), (3, "Credit Card", "f3af")],
                                                                    start=1)],
        "paymentTypesCustom": [],
        "orderTypes": [{"id": 1, "name": "Dine In"}, {"id": 2, "name": "To Go"}, {"id": 3, "name": "Pick Up"}],
        "images": [{"id": 1, "imageUrl": "", "imageName": "logo.png", "oriImageName": "golden-lotus-logo.png",
                    "companyID": COMPANY, "type": 1}] + DISPLAY_ADS,
        "company": {"id": COMPANY, "companyName": "Golden Lotus Restaurant Group", "headquarter": "New York",
                    "street": "88 Mott Street", "city": "New York", "state": "NY", "country": "US", "zip": "10013",
                    "website": "goldenlotus.example", "fName": "Mei", "lName": "Lin",
                    "email": "hello@goldenlotus.example", "phone": "(212) 555-0188", "fax": "(212) 555-0189",
                    "imageID": 1, "companyWideGiftCards": False},
        "branches": [{"id": BRANCH, "companyID": COMPANY, "name": "Golden Lotus Kitchen", "street": "88 Mott Street",
                      "city": "New York", "state": "NY", "country": "US", "zip": "10013",
                      "website": "goldenlotus.example", "email": "mott@goldenlotus.example", "phone": "(212) 555-0188",
                      "fax": "(212) 555-0189", "imageID": 1, "status": 1, "isParent": False, "isDeleted": False,
                      "doAutoCloseout": False, "autoCloseOutTime": None, "isThisBranch": True, "mid": None,
                      "latitude": 40.7163, "longitude": -73.9986,
                      "adImages": [{"branchId": BRANCH, "imageId": ad["id"], "adImageType": 1} for ad in DISPLAY_ADS]}],
        "promotions": [],
        "taxes": [{"id": 1, "taxSectionId": 1, "name": "Sales Tax", "description": "NY State and City",
                   "taxNumber": "NY-0088", "branchId": BRANCH, "companyId": COMPANY, "rate": 0.08875,
                   "isParent": False, "parentId": None, "isEnabled": True, "orderIndex": 0, "inclusiveTax": False,
                   "excludedOrderTypes": []}],
        "taxSection": {"id": 1, "serviceTaxPerc": 0.0},
        "printers": printers,
        "shiftSlots": [{"id": i + 1, "parentId": None, "isParent": False, "branchId": BRANCH, "companyId": COMPANY,
                        "name": name, "start": time_of_day(start), "end": time_of_day(end), "orderIndex": i}
                       for i, (name, start, end) in enumerate([("Lunch", "11:00", "15:00"),
                                                               ("Dinner", "17:00", "22:30")])],
        "certificates": [],
        "floorSections": floor,
        "floorSectionTableTypes": table_types,
        "isRewardCompany": False,
        "isOnlineOrderBranch": False,
        "deleteItemReasons": [reason(1, "Ordered by mistake", True), reason(2, "Item unavailable")],
        "surchargeSuggestionSettingSurcharge": suggestion(1, False, [1.0, 2.0, 3.0, 5.0, 10.0], [3.0, 5.0, 10.0, 15.0, 18.0]),
        "surchargeSuggestionSettingDiscount": suggestion(2, True, [1.0, 2.0, 5.0, 10.0, 20.0], [5.0, 10.0, 15.0, 20.0, 50.0]),
        "korOnlineOrderSettings": {"autoPrintSalesReceipts": True, "autoPrintReceipt": True},
        "deliverectSetting": {"autoPrintSalesReceipts": False, "autoPrintReceipt": True},
        "onlineOrderSettings": {"autoPrintReceipt": True},
        "posBarTabSetting": {"enableBarTabPreAuthorization": True, "defaultTabName": "Bar Tab",
                             "initailPreAuthorization": "fixed", "initailPreAuthorizationFixAmount": 50.0,
                             "incrementalAuthTrigger": "fixed_buffer", "incrementalAuthTriggerFixAmount": 50.0,
                             "incrementalAuthTriggerBufferAmount": 10.0, "largeTransactionAuthTrigger": "fixed",
                             "largeTransactionAuthFixAmount": 200.0, "largeTransactionAmount": 100.0},
        "googleMapKey": None,
        "membershipPriceSetting": {"branchId": BRANCH, "enabled": False, "items": []},
        "dispatchSetting": {"enableDispatch": False, "deliveryFeeMode": None},
    }
    return {"data": data, "customers": demo_customers()}


def demo_customers():
    """Regulars for the pickup and delivery roads: found by phone digits or by name."""
    people = [("Amy", "Chen", "4155550101", "88 Grant Ave", "San Francisco", "CA", "94108"),
              ("Brian", "Lee", "4155550102", "1200 Stockton St", "San Francisco", "CA", "94133"),
              ("Carmen", "Diaz", "4155550103", "455 Clement St", "San Francisco", "CA", "94118"),
              ("David", "Nguyen", "4155550104", "3020 Taraval St", "San Francisco", "CA", "94116"),
              ("Emma", "Patel", "4155550105", "700 Irving St", "San Francisco", "CA", "94122")]
    out = []
    for n, (first, last, phone, street, city, state, postal) in enumerate(people, start=1):
        cid = f"demo-customer-{n}"
        out.append({"id": cid, "companyID": COMPANY, "fName": first, "lName": last, "visits": n * 3,
                    "phoneNumbers": [{"id": n, "customerID": cid, "companyID": COMPANY, "phone": phone,
                                      "extension": ""}],
                    "addresses": [{"id": n, "customerID": cid, "street": street, "city": city, "state": state,
                                   "postalCode": postal, "index": 0}]})
    return out


if __name__ == "__main__":
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "demo_data" / "demo_data.json"
    out.write_text(json.dumps(build(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(out)
