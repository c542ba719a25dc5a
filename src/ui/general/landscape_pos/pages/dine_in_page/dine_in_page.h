#pragma once

// The counter POS dine-in floor of one floor type ("dinein" or "bar"): the live section with its
// tables, reloaded when the order server announces a change of the floor or bar plan; a tap on a
// table asks for the passcode (unless the store skips it), loads the table's parties and starts a
// new order, previews the table's order or offers the shared-table dialogs; the action chosen in a
// preview is carried out here.

#include <memory>
#include <optional>

#include <QList>
#include <QString>

#include "constants/staff_permission.h"
#include "models/general/floor_section/floor_section.h"
#include "models/general/order/order.h"
#include "models/general/order/party.h"
#include "models/general/staff/staff.h"
#include "providers/udp_event_manager.h"
#include "ui/general/landscape_pos/widgets/order_preview/order_preview_actions.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class DineInFloorState;
class FloorPlanPage;

class DineInPage : public Page {
    Q_OBJECT
public:
    static inline const QString kTableTag = QStringLiteral("table");
    static constexpr int kTableDebounceMs = 200;
    static constexpr int kPreviewDelayMs = 500;

    DineInPage(const PageContext& context, QString floorType);
    ~DineInPage() override;

    const QString& floorType() const { return m_floorType; }
    DineInFloorState* state() const { return m_state; }
    FloorPlanPage* floorPlan() const { return m_floorPlan; }
    // The sections of the floor type in the configuration's order.
    QList<FloorSection> sections() const;
    std::optional<bool> isShowingPreview() const { return m_isShowingPreview; }

    // The debounced tap of the floor plan.
    void onTableClicked(const FloorSectionTable& table);
    void _switchAndReloadFloor(const QString& sectionId);
    QCoro::Task<> _reloadFloor();
    QCoro::Task<> _tableOnClicked(FloorSectionTable table);
    QCoro::Task<> loadTable(FloorSectionTable table);
    QCoro::Task<std::optional<Staff>> _checkPermission(QList<StaffPermission> permissions, bool skipPopup = false);

    // What the table's parties lead to, and the preview with the action chosen in it.
    QCoro::Task<> _handleTableOrderList(QList<Party> parties, QString tableName);
    QCoro::Task<> newOrderAtTable(QString tableName);
    QCoro::Task<> _showOrderPreview(std::optional<Party> party, QString tableName, QString orderId,
                                    std::optional<QString> orderStatus);
    QCoro::Task<> _onNewTemporaryTableOrder(QString tableName);
    QCoro::Task<> _temporaryTableOnClicked(Order order);
    QCoro::Task<> _loadTemporaryTable(Order order);
    QCoro::Task<> _handleOrderPreviewResponse(QString orderId, OrderPreviewDineinActionButton action, QString tableName,
                                              std::optional<Party> party);

    // The shared-table and shared-order choices.
    QCoro::Task<> _showShareTable(QList<Party> parties, QString tableName);
    QCoro::Task<> _showShareOrder(Party party, QString tableName);

protected:
    void retranslate() override;

private:
    PressGuard m_press;  // a shared table's order being made
    bool passcodeSkipped() const;
    // The table PIN: true when the store skips it or a member who may take orders typed theirs.
    QCoro::Task<bool> passTablePin();
    std::optional<QString> selectedSectionId() const;
    void schedulePreviewOnRequest();
    QCoro::Task<> previewOnRequest();

    // Preview actions (procedures of the action table).
    QCoro::Task<bool> discountProcedure();
    QCoro::Task<bool> payProcedure();
    QCoro::Task<> shareTableProcedure(QString tableName);
    QCoro::Task<> tipProcedure(Order order);
    QCoro::Task<bool> combineProcedure(Order order, Party party);
    QCoro::Task<> checkProcedure(Order order);
    QCoro::Task<bool> voidProcedure(Order order);

    // Shared-order party actions.
    QCoro::Task<> clearParty(Party party);
    QCoro::Task<> undoSplit(Party party);
    QCoro::Task<> checkParty(Party party);

    QString m_floorType;
    DineInFloorState* m_state;
    FloorPlanPage* m_floorPlan = nullptr;
    std::optional<bool> m_isShowingPreview;
    bool m_previewRequestPending = false;
    quint64 m_reloadSeq = 0;
    UdpEventManager::HandlerId m_handler = 0;
};
