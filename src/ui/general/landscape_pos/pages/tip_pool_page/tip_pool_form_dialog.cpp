/*
 * Builds one form that serves both creating and editing, and submits it to the tip pools provider.
 * Whether m_pool holds a pool decides the mode for the dialog's whole life: it picks the starting
 * texts, the provider call, the captions and the failure message. Submitting goes through
 * _onSubmit from the button and from the Return key alike; it checks the name, locks the form,
 * waits for the provider, and then either answers the dialog or unlocks it through _onFailure.
 */
#include "ui/general/landscape_pos/pages/tip_pool_page/tip_pool_form_dialog.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_sharing_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "providers/tip_pools.h"
#include "ui/general/landscape_pos/widgets/tip_sharing/tip_dialog_header.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/report_toast.h"
#include "utils/bounded_text.h"
#include "utils/log_service.h"

namespace {

}  // namespace

TipPoolFormDialog::TipPoolFormDialog(const PageContext& context, std::optional<TipPool> pool)
    : OverlayOf(context), m_pool(std::move(pool))
{
    setObjectName(QStringLiteral("TipPoolFormDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(r(24), r(8), r(24), r(24));
    column->setSpacing(r(10));
    m_header = new TipDialogHeader(
        objectName(), [this] { finish(); }, this, true);
    column->addWidget(m_header);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(0);
    m_nameLabel = tipsharing::plainLabel(this, QStringLiteral("TipPoolFormNameLabel"), 18, QFont::DemiBold);
    // The mark is a label of its own, so the translated caption beside it can be replaced without
    // touching it.
    auto* star = tipsharing::plainLabel(this, QStringLiteral("TipPoolFormRequiredMark"), 18, QFont::DemiBold);
    star->setText(QStringLiteral(" *"));
    setTextColour(star, kit::red);
    nameRow->addWidget(m_nameLabel);
    nameRow->addWidget(star);
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    m_name = new QLineEdit(m_pool ? m_pool->name : QString(), this);
    m_name->setObjectName(QStringLiteral("TipPoolFormName"));
    m_name->setFixedHeight(r(52));
    setKind(m_name, "textInput");
    setTextSize(m_name, 18);
    // The error goes away with the first change to the text; the flag spares restyling the field
    // on later keystrokes.
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        if (m_nameError) showError(false);
    });
    // Return still works while the button is disabled, which is why _onSubmit needs its own
    // m_submitting check.
    connect(m_name, &QLineEdit::returnPressed, this, [this] { run([this] { return _onSubmit(); }); });
    column->addWidget(m_name);
    m_required = tipsharing::plainLabel(this, QStringLiteral("TipPoolFormNameRequired"), 16);
    setTextColour(m_required, kit::red);
    m_required->hide();
    column->addWidget(m_required);

    m_descriptionLabel =
        tipsharing::plainLabel(this, QStringLiteral("TipPoolFormDescriptionLabel"), 18, QFont::DemiBold);
    column->addWidget(m_descriptionLabel);
    m_description = new QPlainTextEdit(m_pool ? m_pool->description : QString(), this);
    m_description->setObjectName(QStringLiteral("TipPoolFormDescription"));
    setKind(m_description, "textInput");
    setTextSize(m_description, 18);
    // Four lines of text.
    m_description->setFixedHeight(QFontMetrics(m_description->font()).lineSpacing() * 4 + r(20));
    column->addWidget(m_description);
    column->addSpacing(r(8));

    ButtonOptions submit;
    submit.height = r(60);
    submit.fontSize = 22;
    submit.action = [this] { run([this] { return _onSubmit(); }); };
    m_submit = new Button(submit, this);
    m_submit->setObjectName(QStringLiteral("TipPoolFormSubmit"));
    column->addWidget(m_submit);
}

QSize TipPoolFormDialog::sizeHint() const
{
    return sizeForWidth(r(560));
}

void TipPoolFormDialog::showEvent(QShowEvent* event)
{
    OverlayOf::showEvent(event);
    m_name->setFocus();
}

// Keeps the flag, the message under the field and the field's look in step; change them only
// through here.
void TipPoolFormDialog::showError(bool on)
{
    m_nameError = on;
    m_required->setVisible(on);
    setLookState(m_name, on ? "error" : "");
}

QCoro::Task<> TipPoolFormDialog::_onSubmit()
{
    // Trimming comes before the test, so a name made only of spaces counts as missing, and the
    // trimmed text is what gets sent.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        showError(true);
        co_return;
    }
    if (m_submitting) co_return;
    // Both are undone only in _onFailure. After a success the form stays locked, since the dialog
    // has been answered.
    m_submitting = true;
    m_submit->setEnabled(false);
    const QString description = m_description->toPlainText().trimmed();
    auto busy = overlays().holdBusy();
    try {
        auto pools = container().notifier(tipPoolsProvider);
        if (!m_pool) {
            auto creating = pools->createTipPool(name, description);
            const std::optional<TipPool> made = co_await guarded(creating);
            busy.release();
            if (!made) {
                _onFailure();
                co_return;
            }
            // The new pool is selected before the dialog is answered, so whoever awaits the form
            // finds the selection already made.
            container().set(selectedTipPoolIdProvider, std::optional<QString>(made->id));
            answer(TipPoolFormResult{made, false});
        } else {
            auto editing = pools->editTipPool(m_pool->id, name, description);
            const bool edited = co_await guarded(editing);
            busy.release();
            if (!edited) {
                _onFailure();
                co_return;
            }
            answer(TipPoolFormResult{std::nullopt, true});
        }
    } catch (const std::exception& e) {
        LogService::info(QStringLiteral("Tip pool form failed: ") + exceptionText(e));
        busy.release();
        _onFailure();
    }
}

// Reopens the form for another try. Callers release the busy state first, and the text fields are
// not touched.
void TipPoolFormDialog::_onFailure()
{
    showFailureToast(overlays(), text(m_pool ? QStringLiteral("tipPoolPage.updateFailed")
                                             : QStringLiteral("tipPoolPage.createFailed")));
    m_submitting = false;
    m_submit->setEnabled(true);
}

void TipPoolFormDialog::applyTheme(const AppTheme&)
{
    setKind(this, "card8");
}

// Captions are set here and not in the constructor, so a change of language needs no rebuild. The
// name and description typed by the user are left alone.
void TipPoolFormDialog::retranslate()
{
    m_header->setTitle(
        text(m_pool ? QStringLiteral("tipPoolPage.updateTipPool") : QStringLiteral("tipPoolPage.createTipPool")));
    m_nameLabel->setText(text(QStringLiteral("tipPoolPage.name")));
    m_name->setPlaceholderText(text(QStringLiteral("tipPoolPage.name")));
    m_required->setText(text(QStringLiteral("tipPoolPage.nameRequired")));
    m_descriptionLabel->setText(text(QStringLiteral("tipPoolPage.description")));
    m_description->setPlaceholderText(text(QStringLiteral("tipPoolPage.description")));
    m_submit->setLabel(text(m_pool ? QStringLiteral("tipPoolPage.update") : QStringLiteral("tipPoolPage.create")));
}
