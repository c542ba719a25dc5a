#pragma once

// The head of the small tip-sharing dialogs: a centred title (and an optional line under it)
// with a close button at the left edge (or the right one).

#include <functional>

#include <QString>
#include <QWidget>

class QLabel;
class ElidedLabel;

class TipDialogHeader : public QWidget {
    Q_OBJECT
public:
    TipDialogHeader(const QString& prefix, std::function<void()> onClose, QWidget* parent, bool closeAtRight = false);

    void setTitle(const QString& title);
    // A second line under the title; hidden while empty.
    void setSubtitle(const QString& subtitle);

private:
    ElidedLabel* m_title;
    QLabel* m_subtitle;
};
