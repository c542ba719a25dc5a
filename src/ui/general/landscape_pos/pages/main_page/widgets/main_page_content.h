#pragma once

#include <optional>

#include <QColor>
#include <QList>

#include "constants/staff_permission.h"
#include "models/general/pos_setting/pos_home_setting.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class QGridLayout;

// The home button grid: where each button sits, what kind it is and its colour come from the
// store configuration, so each store lays out its own home screen.
class MainPageContent : public Page {
    Q_OBJECT
public:
    static inline const QString kDineInThrottleTag = QStringLiteral("goToDineIn");
    static constexpr int kDineInThrottleMs = 1000;
    static constexpr int kLastRow = 2;  // rows below this are never shown

    // One row of the grid: a button's entry, or none for an empty cell.
    using Row = QList<std::optional<PosHomeSetting>>;

    explicit MainPageContent(const PageContext& context, QWidget* parent = nullptr);

    // The cells row by row from entries sorted by row, then column; nothing after the last
    // button is kept.
    static QList<Row> getHomeIcons(int firstColumn, int lastColumn, const QList<PosHomeSetting>& sorted);
    // The kind's name (its label key and the suffix of its object name) and glyph.
    static QString kindName(int typeId);
    static int kindGlyph(int typeId);
    // The button background: the theme's primary for the store's default colour, else the
    // colour text read as (A)RGB hex.
    static QColor buttonColor(const QString& color, const QColor& primary);

    void _onClicked(int typeId);

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;

private:
    void rebuild();
    void checkPermission(QList<StaffPermission> permissions, std::function<void()> action);
    QCoro::Task<> checkPermissionTask(QList<StaffPermission> permissions, std::function<void()> action);
    QCoro::Task<> openNewOrder(QString orderType);
    QCoro::Task<> _clockInOutOnClicked();
    void goToDineIn();

    QWidget* m_grid = nullptr;
    PressGuard m_press;  // a new order being made
};
