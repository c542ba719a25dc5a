#pragma once

// The table picker of the table-side screens: the dine-in floor sections as scaled thumbnails,
// one tab per section, every table in its live status colour. It hands the tapped table to its
// caller and leaves closing to it. Shown as the page of its route, or inside a popup.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "ui/kit/page.h"
#include "ui/shell/overlay_of.h"

class QHBoxLayout;
class QScrollArea;
class SimpleButton;

struct TablesThumbnailOptions {
    std::shared_ptr<const FloorSectionTable> currentTable;
    std::function<void(const FloorSectionTable&)> onSelect;
    std::function<void()> onClose;
};

// One table: its shape picture over its fill, its name in white.
class TablesThumbnailPageTable : public QAbstractButton {
    Q_OBJECT
public:
    TablesThumbnailPageTable(FloorSectionTable table, QString status, double factor, bool isCurrent,
                             std::function<void(const FloorSectionTable&)> onSelect, QWidget* parent = nullptr);
    const FloorSectionTable& table() const { return m_table; }
    QColor fill() const;
    void setStatus(QString status, bool isCurrent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloorSectionTable m_table;
    QString m_status;
    bool m_current;
};

// One section's plan: the background, the tables and, over them, the decorations.
class TablesThumbnailSection : public QWidget {
    Q_OBJECT
public:
    TablesThumbnailSection(const FloorSection& section, double factor, int availableHeight, QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_size; }
    double factor() const { return m_factor; }
    QList<TablesThumbnailPageTable*> tables() const { return m_tables; }
    void setTables(QList<TablesThumbnailPageTable*> tables) { m_tables = std::move(tables); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FloorSection m_section;
    double m_factor;
    QSize m_size;
    QList<TablesThumbnailPageTable*> m_tables;
};

class TablesThumbnailView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 70;
    static constexpr int kTabHeight = 80;
    static constexpr int kBottomRoom = 100;
    static constexpr double kMinFactor = 0.05;

    TablesThumbnailView(const PageContext& context, TablesThumbnailOptions options, QWidget* parent = nullptr);

    // Replaces the status list by the section's live tables.
    QCoro::Task<> loadTablesOrders(QString sectionId);
    // Chooses a section's tab as a tap on it does.
    void selectSection(int index);

    const QList<FloorSection>& sections() const { return m_sections; }
    int currentSection() const { return m_selected; }
    TablesThumbnailSection* sectionView() const { return m_view; }
    const QList<FloorSectionTable>& statuses() const { return m_statuses; }
    int loadsDone() const { return m_loadsDone; }

    // The plan's scale for a section `planHeight` high in `available` pixels: 1 - (planHeight -
    // available) / available, never below kMinFactor.
    static double shrinkFactor(double planHeight, double available);
    // "assets/floorPlan/..." picture of a shape code.
    static QString shapeImage(std::optional<int> code);
    static bool isPlainShape(std::optional<int> code);
    // The status text of `table` in `statuses` ("" when none).
    static QString statusOf(const QList<FloorSectionTable>& statuses, const FloorSectionTable& table);

private:
    void showSection();
    void restyleTabs();

    PageContext m_context;
    TablesThumbnailOptions m_options;
    QList<FloorSection> m_sections;
    QList<FloorSectionTable> m_statuses;
    FloorSectionTable m_current;
    int m_selected = 0;
    int m_loadsDone = 0;
    QList<SimpleButton*> m_tabs;
    QScrollArea* m_scroll = nullptr;
    TablesThumbnailSection* m_view = nullptr;
};

// The picker over the whole window; the caller's callbacks answer it.
class TablesThumbnailPopup : public OverlayOf<bool> {
    Q_OBJECT
public:
    TablesThumbnailPopup(const PageContext& context, TablesThumbnailOptions options);
    TablesThumbnailView* view() const { return m_view; }
    void close(bool chosen) { answer(chosen); }

private:
    TablesThumbnailView* m_view;
};
