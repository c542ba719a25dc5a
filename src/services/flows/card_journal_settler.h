#pragma once

// The card journal after a start: each approval an earlier run left unrecorded is recorded
// again on its order once the order server answers, and leaves the journal only when the order
// server holds it. Until then (and for a sale of unknown outcome, which only its terminal can
// settle) the entry stays, listed here for the places staff look, where staff may clear it. A sale
// of unknown outcome leaves once its order is closed or void on the order server.

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QTimer>

#include <qcorotask.h>

#include "services/flows/card_journal.h"

class CardJournalSettler : public QObject {
    Q_OBJECT
public:
    explicit CardJournalSettler(std::shared_ptr<CardJournal> journal, QObject* parent = nullptr);

    // The program's settler, over the program's journal.
    static CardJournalSettler* instance();

    // Settles now, then again every `retryMs` until the order server has answered once.
    void start(int retryMs = 15000);
    // Settling locks each entry's order on the order server: it waits while the program holds
    // an order of its own (`busy` answers true), so the held order's lock is never taken away.
    void setBusy(std::function<bool()> busy) { m_busy = std::move(busy); }
    // One pass over the entries no running sale works on; the number left unsettled, or none
    // when the order server was not reached.
    QCoro::Task<std::optional<int>> settleAll();

    // Card money the order server does not hold yet, oldest first.
    QList<CardJournal::Entry> unsettled() const;
    // Staff settled an entry themselves (on the terminal, on paper): it leaves the journal under
    // their name. False when it is gone already or a sale, a settling or another running program
    // works on it.
    bool clear(const QString& id, const QString& staff);

signals:
    // The unsettled entries changed.
    void unsettledChanged();

private:
    // Whether the order server holds the entry now; none when it was not reached.
    static QCoro::Task<std::optional<bool>> settle(CardJournal::Entry entry);
    static QCoro::Task<std::optional<bool>> settleCardOrder(CardJournal::Entry entry);

    std::shared_ptr<CardJournal> m_journal;
    std::function<bool()> m_busy;
    QTimer m_retry;
    bool m_running = false;
};
