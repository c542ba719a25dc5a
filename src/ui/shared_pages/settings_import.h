#pragma once

// Taking over the terminal settings of an earlier point-of-sale installation on the same
// Windows machine: its settings file under the user profile, offered once after the counter
// POS has downloaded its store configuration.

#include <functional>
#include <optional>
#include <stdexcept>

#include <QString>

#include <qcorotask.h>

#include "ui/shell/overlay_of.h"

class Button;
class ProviderContainer;
class QLabel;
struct PosTerminalSetting;

// A settings file that cannot be imported (not a JSON object, a required key missing, a value
// of another JSON type); nothing of it was applied.
class SettingsImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace SettingsImport {

// A larger file is not read: the real one is a few hundred bytes.
inline constexpr qint64 kMaxFileBytes = 1024 * 1024;

// The earlier installation's settings file under "USERPROFILE"; empty when the variable is unset.
QString filePath();
// The file's whole text; none when the variable is unset or the file is missing, unreadable or
// larger than kMaxFileBytes.
std::optional<QString> readText();
// `current` with the file's keys mapped onto its terminal settings groups. Throws
// SettingsImportError.
PosTerminalSetting imported(const PosTerminalSetting& current, const QString& text);
// Replaces the groups of the window's terminal settings through their setters, then saves once.
// Throws SettingsImportError before anything is changed.
void parseJsonAndSave(ProviderContainer& container, const QString& text);
// Asks whether to import when the file has content and imports on "Yes": the file is read and
// parsed on a worker thread under the busy mask. A file that cannot be imported, or is larger
// than kMaxFileBytes, shows a failure alert and changes nothing. Completes once that is done.
QCoro::Task<> offer(PageContext context);

// For tests: runs on the worker just before the file is read.
void setBeforeReadForTesting(std::function<void()> hook);

}  // namespace SettingsImport

// "Want to import current POS setting?" with "No" and "Yes"; true for "Yes". A tap outside does
// not close it.
class SettingsImportDialog : public OverlayOf<bool> {
    Q_OBJECT
public:
    explicit SettingsImportDialog(const PageContext& context);
    QSize sizeHint() const override;

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    QLabel* m_title;
    QLabel* m_content;
    Button* m_no;
    Button* m_yes;
};
