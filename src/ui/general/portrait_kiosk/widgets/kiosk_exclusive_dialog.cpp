#include "ui/general/portrait_kiosk/widgets/kiosk_exclusive_dialog.h"

#include <QPointer>

namespace {

// The dialog shown as the exclusive one, with the number of its showing: a dialog whose wait
// ends clears the record only when the record still names it.
struct ExclusiveRecord {
    QPointer<KioskExclusiveDialog> dialog;
    quint64 showing = 0;
};
ExclusiveRecord& exclusiveRecord()
{
    static ExclusiveRecord record;
    return record;
}
quint64 nextShowing()
{
    static quint64 n = 0;
    return ++n;
}

}  // namespace

void dismissPortraitKioskExclusiveDialog()
{
    auto& record = exclusiveRecord();
    if (!record.dialog) {
        record = {};
        return;
    }
    if (record.dialog->isFinished()) {
        record = {};
        return;
    }
    record.dialog->answer(false);
}

KioskExclusiveDialog* currentPortraitKioskExclusiveDialog()
{
    auto& record = exclusiveRecord();
    return record.dialog && !record.dialog->isFinished() ? record.dialog.data() : nullptr;
}

QCoro::Task<std::optional<bool>> showPortraitKioskExclusiveDialog(KioskExclusiveDialog* dialog)
{
    dismissPortraitKioskExclusiveDialog();
    if (!dialog) co_return std::nullopt;
    dialog->setDismissible(false);
    const quint64 showing = nextShowing();
    if (dialog->context().overlays) exclusiveRecord() = {dialog, showing};
    auto asking = dialog->ask();
    std::optional<bool> answer;
    try {
        answer = co_await asking;  // unguarded: not a member; a free function; the dialog is gone by then
    } catch (...) {
        if (exclusiveRecord().showing == showing) exclusiveRecord() = {};
        throw;
    }
    if (exclusiveRecord().showing == showing) exclusiveRecord() = {};
    co_return answer;
}
