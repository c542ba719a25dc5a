#pragma once

// The lower area of the item options page: one step at a time (the combo's sections, the
// variant, one step per self-order modifier group), back and a main button that moves on, skips
// an optional step, or on the last step checks the order with the order server and closes.

#include <functional>

#include <QList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/order/order.h"
#include "services/kiosk/kiosk_option_rules.h"
#include "ui/kit/page_context.h"

class Button;
class KioskOptionCell;
class QPropertyAnimation;
class QVBoxLayout;

class OptionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 300;
    static constexpr int kToastMs = 2000;

    // `close`: leaves the options page.
    OptionView(const PageContext& context, MenuMenuItem row, kioskoptions::OptionSubjects subjects, bool isEditing,
               std::function<void()> close, QWidget* parent = nullptr);

    int currentPage() const { return m_currentPage; }
    int pageCount() const { return int(m_steps.size()); }
    const QList<kioskoptions::Step>& steps() const { return m_steps; }
    QString mainButtonText() const;
    bool backEnabled() const;
    // The tiles of a step, in order.
    QList<KioskOptionCell*> cells(int step) const { return m_cells.value(step); }

    void retranslate();

    void _backClick();
    void _nextOrSkipClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeStep(int index);
    QWidget* makeComboStep();
    QWidget* makeVariantStep(int index);
    QWidget* makeModifierStep(int index, const ModifierGroup& group);
    void refresh(const QList<OrderDetail>& selected);
    void moveTo(int page);
    void layOutStrip();
    void toast(const QString& text);
    const ModifierGroup* currentModifierGroup() const;
    QCoro::Task<> requestItemClick(int modifierId);
    QCoro::Task<> next();

    PageContext m_context;
    MenuMenuItem m_row;
    kioskoptions::OptionSubjects m_subjects;
    bool m_isEditing;
    std::function<void()> m_close;
    QList<kioskoptions::Step> m_steps;
    int m_currentPage = 0;
    OrderDetail m_line;

    QWidget* m_viewport;
    QWidget* m_strip;
    QList<QWidget*> m_pages;
    QList<QList<KioskOptionCell*>> m_cells;
    QList<QList<int>> m_cellIds;  // the variant or modifier id of each cell
    QList<QWidget*> m_headings;
    QPropertyAnimation* m_slide;
    Button* m_back;
    Button* m_main;
    bool m_checking = false;
};
