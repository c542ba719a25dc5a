#pragma once

#include <optional>

#include <QString>

#include "ui/shell/overlay_of.h"

class QLineEdit;
class Button;
class DialogHeader;

// One name: a title (a translation key), a field holding the initial name, focused at once, and
// "confirm", which closes with the field's text as it stands (maybe empty, not trimmed). A tap
// outside closes with nothing; the caller decides what an empty name means.
class EnterName : public OverlayOf<QString> {
    Q_OBJECT
public:
    EnterName(const PageContext& context, const QString& title, std::optional<QString> initialName = std::nullopt);

    QLineEdit* field() const { return m_field; }
    QSize sizeHint() const override { return sizeForWidth(500); }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_title;
    DialogHeader* m_header;
    QLineEdit* m_field;
    Button* m_confirm;
};
