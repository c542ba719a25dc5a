#pragma once

#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QDate>
#include <QString>
#include <QWidget>

#include "ui/general/landscape_pos/widgets/menu_item_available_popup/menu_item_available_popup.h"

class QVBoxLayout;

// A radio mark and a label (and an optional second line), tappable as a whole: filled in the
// primary colour when chosen, an empty grey ring otherwise.
class MenuItemAvailablePopupRadioTile : public QAbstractButton {
    Q_OBJECT
public:
    MenuItemAvailablePopupRadioTile(const QString& label, bool chosen, std::function<void()> onTap,
                                    std::optional<QString> secondLine = std::nullopt, QWidget* parent = nullptr);

    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_chosen;
    std::optional<QString> m_secondLine;
};

// One period choice: its label and, for the hour periods, the local time it ends.
class MenuItemAvailablePopupDurationTile : public MenuItemAvailablePopupRadioTile {
    Q_OBJECT
public:
    MenuItemAvailablePopupDurationTile(int option, const DateTime& now, bool chosen, std::function<void()> onTap,
                                       QWidget* parent = nullptr);

    static QString label(int option);
    static std::optional<QString> secondLine(int option, const DateTime& now);
};

// The body of the popup, drawn again from the popup's state on every change.
class MenuItemAvailablePopupContent : public QWidget {
    Q_OBJECT
public:
    explicit MenuItemAvailablePopupContent(MenuItemAvailablePopup* popup, QWidget* parent = nullptr);

    void redraw(const MenuItemAvailablePopup::State& state, const DateTime& now);

private:
    QWidget* statusRow(const MenuItemAvailablePopup::State& state, bool summary);
    QWidget* periodRows(const MenuItemAvailablePopup::State& state, const DateTime& now);
    QWidget* buttons(const MenuItemAvailablePopup::State& state);

    MenuItemAvailablePopup* m_popup;
    QVBoxLayout* m_column;
};

// The end day of the custom period: "Select end date", a month calendar from `first` to `last`,
// "Cancel" (nothing) and "OK" (the day shown).
class MenuItemAvailableDatePicker : public OverlayOf<QDate> {
    Q_OBJECT
public:
    MenuItemAvailableDatePicker(const PageContext& context, QDate initial, QDate first, QDate last);

    class QCalendarWidget* calendar() const { return m_calendar; }
    QSize sizeHint() const override { return sizeForWidth(420); }

protected:
    void applyTheme(const AppTheme& theme) override;

private:
    class DialogHeader* m_header;
    class QCalendarWidget* m_calendar;
};
