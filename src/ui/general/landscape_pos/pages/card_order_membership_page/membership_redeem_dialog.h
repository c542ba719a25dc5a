#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The point redemption of the membership page: the member's points spent on the cloud's reward
// presets, each chosen any number of times while at least one point is left, and the dialog that
// tells how it went.

#include <optional>
#include <vector>

#include <QList>
#include <QMetaType>

#include "models/general/customer/customer.h"
#include "models/service/reward/reward_transaction.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class Button;
class DialogHeader;
struct StoreLookups;

Q_DECLARE_METATYPE(RewardTransaction)

class MembershipRedeemDialog : public OverlayOf<RewardTransaction> {
    Q_OBJECT
public:
    MembershipRedeemDialog(const PageContext& context, int points, RewardSetting setting);

    // Whether a preset of `points` fits: at least one of the member's points must remain.
    bool canAdd(int points) const;
    void add(int preset);
    void remove(int preset);
    const std::vector<RewardSelection>& selections() const { return m_selections; }
    int chosenPoints() const;
    // The chosen presets as one redemption of this store, made now.
    RewardTransaction getRewardsSelectionAsTransaction(const StoreLookups& store) const;

    QSize sizeHint() const override { return {r(440), r(360)}; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();

    int m_points;
    std::vector<RewardSelection> m_selections;
    DialogHeader* m_header;
    QLabel* m_eligible;
    QLabel* m_balance;
    QList<QLabel*> m_rows;
    Button* m_confirm;
};

class MembershipRedeemResultDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    MembershipRedeemResultDialog(const PageContext& context, bool success,
                                 std::optional<CustomerMembership> membership);

    QSize sizeHint() const override { return {r(300), r(200)}; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void buildSuccessResult();
    void buildFailedResult();

    bool m_success;
    std::optional<CustomerMembership> m_membership;
    DialogHeader* m_header;
    QWidget* m_body;
};
