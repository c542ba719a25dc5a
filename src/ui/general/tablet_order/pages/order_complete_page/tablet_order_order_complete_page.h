#pragma once

// "/order-complete": the thank-you page that returns to "/home" after 5 s.

#include <memory>
#include <optional>

#include "ui/kit/page.h"

class EventTimer;
class QLabel;

class TabletOrderOrderCompletePage : public Page {
    Q_OBJECT
public:
    static constexpr int kReturnMs = 5000;

    TabletOrderOrderCompletePage(const PageContext& context, std::optional<QString> title,
                                 std::optional<QString> destination);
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
