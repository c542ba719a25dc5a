#pragma once

// The handheld's home page ("/home"): under the header, one of three tabs (floor plan, the
// business day's orders, the summary) and a navigation bar with the tabs and the settings entry.
// Nobody signed in sends the window to the PIN page; the header's back item signs out.

#include <QAbstractButton>
#include <QList>
#include <QPointer>

#include "constants/enum_names.h"
#include "ui/kit/page.h"

class QVBoxLayout;
class HandposHeaderBar;
class LoadState;

enum class PortraitPosHomePageTab { floorPlan, orders, summary };

template <>
struct EnumNames<PortraitPosHomePageTab> {
    static constexpr const char* type = "PortraitPosHomePageTab";
    static constexpr std::array<std::string_view, 3> names{"floorPlan", "orders", "summary"};
};

// One item of the bar: an icon over its label; the current tab's item on the primary colour's tint.
class NavBarItem : public QAbstractButton {
    Q_OBJECT
public:
    NavBarItem(QString iconAsset, std::function<void()> onTap, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    bool m_selected = false;
};

class PortraitPosHomePageNavBar : public QWidget {
    Q_OBJECT
public:
    PortraitPosHomePageNavBar(PortraitPosHomePageTab current, std::function<void(PortraitPosHomePageTab)> onPick,
                              std::function<void()> onSettings, QWidget* parent = nullptr);

    void setCurrent(PortraitPosHomePageTab tab);
    void retranslate();
    QList<NavBarItem*> items() const { return m_items; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NavBarItem*> m_items;
};

class PortraitPosHomePage : public Page {
    Q_OBJECT
public:
    explicit PortraitPosHomePage(const PageContext& context);

    PortraitPosHomePageTab currentTab() const { return m_tab; }
    bool nameEntryShown() const { return m_nameEntry; }
    QWidget* tabContent() const { return m_content; }

    void selectTab(PortraitPosHomePageTab tab);
    void onStaffLogin();
    void onBack();

protected:
    void retranslate() override;

private:
    QCoro::Task<> init();
    QCoro::Task<> openSettings();
    void refreshSignedIn();
    void buildTabContent();
    void setNameEntry(bool shown);

    PortraitPosHomePageTab m_tab = PortraitPosHomePageTab::floorPlan;
    bool m_nameEntry = false;
    LoadState* m_load;
    QWidget* m_frame;
    HandposHeaderBar* m_header;
    QVBoxLayout* m_body;
    QPointer<QWidget> m_content;
    PortraitPosHomePageNavBar* m_nav;
};
