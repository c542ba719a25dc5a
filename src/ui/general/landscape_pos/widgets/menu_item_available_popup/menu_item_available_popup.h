#pragma once

// Whether one menu item is on sale, read from and saved to the cloud's menu-items service:
// "Available", or "Sold Out" for one of six periods (today's opening hours, 1, 2 or 4 hours,
// indefinitely, or to the end of a chosen day). Closes with "success" after a saved change;
// "Cancel" and the close icon close with nothing.

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include <QDate>
#include <QString>

#include <qcorotask.h>

#include "models/record.h"
#include "ui/shell/overlay_of.h"
#include "utils/date_time.h"

class QLabel;
class QStackedLayout;
class MenuItemAvailablePopupContent;

class MenuItemAvailablePopup : public OverlayOf<QString> {
    Q_OBJECT
public:
    // Sold-out periods, as the cloud stores their numbers.
    enum Option { TodayOpenHour = 1, OneHour = 2, TwoHours = 3, FourHours = 4, Indefinitely = 5, Custom = 6 };

    struct CustomRange {
        DateTime start;
        DateTime end;
        bool operator==(const CustomRange&) const = default;
    };
    struct State {
        std::optional<Json> itemData;  // the "data" object of the last good load
        int reloadCounter = 0;
        bool available = true;
        int option = OneHour;
        std::optional<CustomRange> customRange;
        bool saving = false;
        std::optional<QString> errorText;
        bool editing = false;
        bool loading = false;
        std::exception_ptr loadFailure;  // why the last load failed, when it did
    };

    MenuItemAvailablePopup(const PageContext& context, int menuId, int menuItemId);

    // The service's address of one item, and of its sold-out change.
    static QString itemPath(int menuItemId);
    static QString soldOutPath(int menuId, int menuItemId);

    // The state once a load brought `data` (an object).
    static State applyLoadedData(State state, const Json& data, const DateTime& now);
    // The stored period number ("itemSoldOutOpton", else "itemSoldOutOption"); `missing` when
    // neither is there or it is no number.
    static int storedOption(const Json& data, int missing);
    // The body of a save at `now`.
    static Json buildSoldOutPayload(const State& state, const DateTime& now);
    // The end of today's opening hours after `nowUtc`, as the item's opening days give it.
    static DateTime _snoozeEndFromOpenDays(const Json* openDays, const DateTime& nowUtc);
    // 23:59:59 local today, in UTC.
    static DateTime _endOfTodayLocalUtc(const DateTime& now);
    // A time as UTC ISO text ("2026-12-14T23:59:59.000Z"), or null.
    static Json _utcIso(const std::optional<DateTime>& t);
    // "For: " and this: "Indefinitely", the stored end ("Dec 14 5:08 PM") or "—".
    static QString _soldOutForSummaryLine(const Json& data);
    // "englishName", else the first "localName" of "nameList", else empty.
    static QString itemName(const Json& data);
    // The custom period once `day` was picked at `now`: from now to that day's 23:59:59 local,
    // or to one second from now when that is already past.
    static CustomRange customRangeFor(const QDate& day, const DateTime& now);
    // The summary form shows while the stored sold-out choice is kept and not being edited.
    static bool showsSummary(const State& state);

    const State& state() const { return m_state; }

    // What the body reports.
    void chooseAvailable(bool available);
    void chooseOption(int option);
    void startEditing();
    void retry();
    void pickCustomDate(const QDate& day);
    QCoro::Task<> tapDateField();
    QCoro::Task<> onSave();

    QSize sizeHint() const override;

protected:
    void retranslate() override;

private:
    QCoro::Task<> getMenuItemInfo();
    void redraw();

    int m_menuId;
    int m_menuItemId;
    State m_state;
    MenuItemAvailablePopupContent* m_content;
};
