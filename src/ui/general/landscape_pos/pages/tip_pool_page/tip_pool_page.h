#pragma once

// "/tip-pool": the store's tip pools (disabled ones too) with their balances at the left, the
// chosen pool at the right (the first one until another is chosen) with its contributions and
// each one's share of the balance; create, rename, delete an empty pool, print, distribute.
// The pools and the choice live in the page-scoped tip-pool providers: each visit loads afresh.

#include <optional>

#include <QList>
#include <QString>

#include "models/general/tip_pool/tip_pool.h"
#include "platform/provider/async_value.h"
#include "ui/kit/page.h"

class QLabel;
class QVBoxLayout;
class Button;
class LoadState;

// The left column: the create button and the pools.
class TipPoolList : public Page {
    Q_OBJECT
public:
    explicit TipPoolList(const PageContext& context, QWidget* parent = nullptr);

    void onPoolSelected(const TipPool& pool);
    QCoro::Task<> onCreatePool();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();

    AsyncValue<QList<TipPool>> m_pools = AsyncValue<QList<TipPool>>::loading();
    std::optional<TipPool> m_shown;
    Button* m_create;
    LoadState* m_load;
    bool m_wasLoading = false;
    QWidget* m_list;
    QVBoxLayout* m_rows;
};

// The right pane: the shown pool.
class TipPoolDetail : public Page {
    Q_OBJECT
public:
    explicit TipPoolDetail(const PageContext& context, QWidget* parent = nullptr);

    // A contribution's share of the balance, "33%"; "–" while the balance is 0.
    static QString shareText(double amount, double balance);
    // "3 ( $45.00 )"
    static QString contributionsText(const TipPool& pool);

    QCoro::Task<> _onEditName();
    QCoro::Task<> _onDelete();
    void _onPrint();
    QCoro::Task<> _onDistribute();

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void redraw();

    std::optional<TipPool> m_pool;
    QLabel* m_select;
    QWidget* m_content;
    QLabel* m_name;
    QLabel* m_description;
    QLabel* m_createdLabel;
    QLabel* m_created;
    QLabel* m_contributionsLabel;
    QLabel* m_contributions;
    QList<QLabel*> m_headers;
    QWidget* m_rowsHost;
    QVBoxLayout* m_rows;
    QLabel* m_noContributions;
    Button* m_distribute;
};

class TipPoolPage : public Page {
    Q_OBJECT
public:
    explicit TipPoolPage(const PageContext& context);

    static int listWidth();
};
