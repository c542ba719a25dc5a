#pragma once

// The even split: into how many equal checks (2 to 10) the held order is split, with a preview of
// every check to swipe through. The preview's figures are the terminal's own; the order server
// computes the real checks.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QList>
#include <QWidget>

#include "ui/general/portrait_pos/pages/split_check_page/split_check_content.h"

class EventTimer;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVariantAnimation;
class SplitLineRow;
class StoreSnapshot;

// The page dots: at most four; from the fourth check on the last dot stands for the current one.
class SplitEvenlyIndicators : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxDots = 4;
    static constexpr int kAnimationMs = 250;

    explicit SplitEvenlyIndicators(QWidget* parent = nullptr);

    static int dotCount(int pages) { return std::min(pages, kMaxDots); }
    // The last page change went right (or there was none).
    static bool isRight(std::optional<int> previousPage, int currentPage);
    static bool isCurrent(int dot, int currentPage);
    static bool isPrevious(int dot, std::optional<int> previousPage, int currentPage, bool animating);

    void setState(int pages, int currentPage, std::optional<int> previousPage, bool animating);
    // The previous dot's width now, in dot units (8 at rest, up to 20).
    double previousWidth() const { return m_width; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    std::optional<int> m_previous;
    bool m_animating = false;
    double m_width = 8;
    QVariantAnimation* m_animation;
};

// One check of the preview: its header, the order's lines at their share, the share of the
// item subtotal.
class SplitEvenlyCheck : public QWidget {
    Q_OBJECT
public:
    SplitEvenlyCheck(int index, int checkCount, const Order* order, const StoreSnapshot* store, int language,
                     QWidget* parent = nullptr);

    // The share of one check as the preview shows it, rounded to the cent.
    static qint64 shareCents(double amount, int checkCount);
};

class SplitEvenlyContent : public SplitCheckContent {
    Q_OBJECT
public:
    static constexpr int kMinChecks = 2;
    static constexpr int kMaxChecks = 10;

    SplitEvenlyContent(const PageContext& context, Order order, SplitTrigger* trigger, SplitOutcome* outcome,
                       QWidget* parent = nullptr);
    ~SplitEvenlyContent() override;

    int checkCount() const { return m_checkCount; }
    int currentPage() const { return m_currentPage; }
    std::optional<int> previousPage() const { return m_previousPage; }
    bool isIndicatorAnimating() const { return m_isIndicatorAnimating; }
    int pageCount() const { return int(m_pages.size()); }
    QScrollArea* pager() const { return m_pager; }
    SplitEvenlyIndicators* indicators() const { return m_indicators; }

    void setCheckCount(int count);
    void setOrder(const Order& order) override;
    void onSplit() override;
    // The pager moved.
    void onPageChange();

protected:
    QCoro::Task<std::optional<bool>> requestSplit() override;
    void retranslate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildPages();
    void layOutPages();
    void showIndicators();

    int m_checkCount = kMinChecks;
    int m_currentPage = 0;
    std::optional<int> m_previousPage;
    bool m_isIndicatorAnimating = false;
    std::vector<std::shared_ptr<EventTimer>> m_resets;

    QLabel* m_splitBy;
    QLabel* m_count;
    SplitEvenlyIndicators* m_indicators;
    QScrollArea* m_pager;
    QHBoxLayout* m_pageRow;
    QList<QWidget*> m_pages;
};
