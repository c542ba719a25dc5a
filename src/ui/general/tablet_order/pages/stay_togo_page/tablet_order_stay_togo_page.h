#pragma once

// The steps of a table-side self order around the menu: "/stay-togo" (eat in or take away),
// "/tracking-number" (the number of the tracker on the table, then payment) and
// "/order-complete" (the thank-you page that returns to "/home" after 5 s).

#include <memory>
#include <optional>

#include <qcorotask.h>

#include "ui/kit/page.h"

class EventTimer;
class QLabel;
class QLineEdit;

class TabletOrderStayTogoPage : public Page {
    Q_OBJECT
public:
    explicit TabletOrderStayTogoPage(const PageContext& context);
    QCoro::Task<> _orderTypeClick(QString orderType);

protected:
    void retranslate() override;

private:
    QLabel* m_toGo;
    QLabel* m_stay;
    bool m_starting = false;
};

class TabletOrderTrackingNumberPage : public Page {
    Q_OBJECT
public:
    static constexpr int kMaxTyped = 5;

    explicit TabletOrderTrackingNumberPage(const PageContext& context);
    QLineEdit* field() const { return m_field; }
    QCoro::Task<> confirm();

protected:
    void retranslate() override;

private:
    QLabel* m_title;
    QLineEdit* m_field;
    class Button* m_confirm;
    bool m_confirming = false;
};

class TabletOrderOrderCompletePage : public Page {
    Q_OBJECT
public:
    static constexpr int kReturnMs = 5000;

    TabletOrderOrderCompletePage(const PageContext& context, std::optional<QString> title, std::optional<QString> destination);
    ~TabletOrderOrderCompletePage() override;
    // The receipt line: where the receipt went, or nothing.
    QString returnText() const;
    QString orderNumberText() const;

protected:
    void retranslate() override;

private:
    std::optional<QString> m_title;
    std::optional<QString> m_destination;
    std::shared_ptr<EventTimer> m_returning;
    QLabel* m_receipt;
    QLabel* m_number;
    QLabel* m_thanks;
    class SecondarySimpleHeader* m_header;
};
