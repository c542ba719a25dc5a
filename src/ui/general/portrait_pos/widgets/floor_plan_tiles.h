#pragma once

// The handheld floor plan's pieces, shared by the home page's floor tab and the switch-table
// sheet: the section chips, the table and decoration tiles, and one section's plan with its live
// table states.

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/kit/page_context.h"

class QLabel;
class QScrollArea;
class LoadState;
struct Data;

namespace handposfloor {

// The dine-in sections of the configuration (floor type other than "bar"), in its order.
QList<FloorSection> diningSections(const Data* data);
// Chip i (from 1): the section's name, or "Floor Plan <i>".
QString chipLabel(const FloorSection& section, int index);
// The image of a table or decoration kind under assets/floorPlan; empty for the plain shapes.
QString imageFor(std::optional<int> sectionObjectId);
bool isPlainShape(std::optional<int> sectionObjectId);
// The factor that makes the section `planHeight` high (1 for a section without a height).
double scaleFor(const FloorSection& section, double planHeight);
// The live status of a configured table: its entry's `tableStatus` in the live list, by id.
QString statusOf(const FloorSectionTable& table, const QList<FloorSectionTable>& live);

}  // namespace handposfloor

// One chip of a chip row: rounded, the picked one on the primary colour's tint.
class HomePageFloorPlanSelection : public HandposChip {
    Q_OBJECT
public:
    HomePageFloorPlanSelection(QString label, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The label given, else the button's text (the "all" chip, translated).
    QString label() const { return m_label.isEmpty() ? text() : m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    bool m_selected;
};

// The chip row over the sections: "all" (index 0), then one chip per section; a pick is
// reported with its index and drawn as picked.
class FloorChipRow : public QWidget {
    Q_OBJECT
public:
    FloorChipRow(const QList<FloorSection>& sections, std::function<void(int)> onPick, QWidget* parent = nullptr);

    int picked() const { return m_picked; }
    QList<HomePageFloorPlanSelection*> chips() const { return m_chips; }
    void retranslate();

private:
    void pick(int index);

    QList<HomePageFloorPlanSelection*> m_chips;
    std::function<void(int)> m_onPick;
    int m_picked = 0;
};

// A table: its image and name, tinted by its live status; a check mark when it is the chosen one.
class HomePageFloorSectionTable : public QAbstractButton {
    Q_OBJECT
public:
    HomePageFloorSectionTable(FloorSectionTable table, double scale, QString status,
                              std::function<void(const FloorSectionTable&)> onTap, double fontFactor,
                              bool selected = false, QWidget* parent = nullptr);

    const FloorSectionTable& table() const { return m_table; }
    QString status() const { return m_status; }
    void setStatus(QString status);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // Where the tile's box lies in its plan (the widget reaches a little beyond, for the check).
    QRect boxRect() const { return m_box; }
    // Where the table's picture is fitted, inside the box's inner spacing.
    QRect imageRect() const;
    // The tile's colours for a status: border, fill and name.
    struct Look {
        QColor border, fill, name;
    };
    static Look lookFor(const QString& status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloorSectionTable m_table;
    QString m_status;
    double m_fontFactor;
    bool m_selected;
    QRect m_box;
};

// A decoration: a plain shape filled with its colour, or its image.
class HomePageFloorSectionDecoration : public QWidget {
    Q_OBJECT
public:
    HomePageFloorSectionDecoration(FloorSectionDecoration decoration, double scale, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloorSectionDecoration m_decoration;
};

struct FloorSectionLook {
    double boxShare = 0.8;    // of the screen height
    double planShare = 0.87;  // the plan is planShare x height - 40 high
    double fontFactor = 0.85;
};

// One section: its name, then (after the first load of its live tables) its plan in a sideways
// scrolling area. Live tables come from the order server, once when it is first shown and when
// its owner asks again.
class FloorSectionView : public QWidget {
    Q_OBJECT
public:
    FloorSectionView(PageContext context, FloorSection section, FloorSectionLook look, QWidget* parent = nullptr);

    const FloorSection& section() const { return m_section; }
    const QList<FloorSectionTable>& liveTables() const { return m_live; }
    bool firstLoadDone() const { return m_loaded; }
    bool firstLoadRunning() const { return m_loadStarted && !m_loaded; }
    // The live tables from the order server; a failure is shown as a toast and leaves them.
    QCoro::Task<QList<FloorSectionTable>> loadTablesOrders();
    // The table with the check mark (by id); none clears it.
    void setSelectedTable(const std::optional<QString>& tableId);
    QList<HomePageFloorSectionTable*> tiles() const { return m_tiles; }

signals:
    void tableTapped(const FloorSectionTable& table);
    void firstLoaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPlan();
    void applyLive();

    PageContext m_context;
    FloorSection m_section;
    FloorSectionLook m_look;
    QList<FloorSectionTable> m_live;
    bool m_loaded = false;
    bool m_loadStarted = false;
    std::optional<QString> m_selected;
    LoadState* m_load;
    double m_scale = 1;
    QScrollArea* m_scroll;
    QWidget* m_plan;
    QList<HomePageFloorSectionTable*> m_tiles;
};

// The floor's sections for a section chip: each made once by `make`, hidden, into `list` above its
// last item, so that it keeps its live tables; then every one is shown for the first chip (or one
// past the sections) and only the chosen one for another. Answers the shown ones.
template <class V, class Make>
QList<V*> showChipSections(QList<V*>& views, QBoxLayout* list, const QList<FloorSection>& all, int index, Make make)
{
    if (views.isEmpty())
        for (const FloorSection& section : all) {
            V* view = make(section);
            view->hide();
            list->insertWidget(list->count() - 1, view);
            views.append(view);
        }
    QList<V*> shown;
    for (int i = 0; i < views.size(); ++i) {
        const bool on = index <= 0 || index > views.size() || i == index - 1;
        views[i]->setVisible(on);
        if (on) shown.append(views[i]);
    }
    return shown;
}
