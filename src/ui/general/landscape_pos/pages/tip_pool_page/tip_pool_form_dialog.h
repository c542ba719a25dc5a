#pragma once

// Creates a tip pool, or gives one a new name and description. The name is required (blanks
// around it are dropped); while a submission runs the button is off. A refused or failed
// submission shows a toast and leaves the texts as typed. Closes with the result after a
// success; the close button or a tap outside close it with nothing.

#include <optional>

#include "models/general/tip_pool/tip_pool.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class Button;
class TipDialogHeader;

// What a successful form hands back: the new pool, or that the pool was changed.
struct TipPoolFormResult {
    std::optional<TipPool> created;
    bool edited = false;
};

class TipPoolFormDialog : public OverlayOf<TipPoolFormResult> {
    Q_OBJECT
public:
    TipPoolFormDialog(const PageContext& context, std::optional<TipPool> pool);

    bool nameError() const { return m_nameError; }
    bool submitting() const { return m_submitting; }

    QSize sizeHint() const override;

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> _onSubmit();
    void _onFailure();
    void showError(bool on);

    std::optional<TipPool> m_pool;
    bool m_nameError = false;
    bool m_submitting = false;
    TipDialogHeader* m_header;
    QLabel* m_nameLabel;
    QLineEdit* m_name;
    QLabel* m_required;
    QLabel* m_descriptionLabel;
    QPlainTextEdit* m_description;
    Button* m_submit;
};
