#pragma once

// The seven tabs of the terminal settings page. Each section watches only its slice of the live
// settings and writes it back through that slice's setter; nothing here stores the settings.

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "models/general/device/magtek_device.h"
#include "models/general/pos_terminal_setting/pos_terminal_setting.h"
#include "models/general/printer/printer.h"
#include "services/device/device_health_check_service.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page.h"
#include "ui/kit/press_guard.h"

class QAbstractButton;
class QLabel;
class QVariantAnimation;
class TerminalPageContentPart;
class TerminalPageDropdown;
class TerminalPageSection;
class TerminalPageSwitch;
class PosTerminalSettings;

using TerminalTabFactory = std::function<QWidget*(const PageContext&)>;
// In the order of the page's tab titles.
QList<TerminalTabFactory> terminalPageTabFactories();

// A tab: two half-width columns.
class TerminalTab : public Page {
    Q_OBJECT
public:
    explicit TerminalTab(const PageContext& context, QWidget* parent = nullptr);

protected:
    PosTerminalSetting settings() const;
    PosTerminalSettings& notifier() const;
    TerminalPageContentPart* left() const { return m_left; }
    TerminalPageContentPart* right() const { return m_right; }

private:
    TerminalPageContentPart* m_left;
    TerminalPageContentPart* m_right;
};

// ---- payment ----

// Whether a device's address answered the last health check: yellow while the first check runs,
// green with a pulse when it answered, red when it did not, nothing without an address, without
// an entry for it or after a failed check.
class TerminalPagePrinterHealthStatus : public Page {
    Q_OBJECT
public:
    enum class Dot { None, Checking, Reachable, Unreachable };
    TerminalPagePrinterHealthStatus(const PageContext& context, QString address, QWidget* parent = nullptr);
    Dot dot() const { return m_dot; }
    void setAddress(const QString& address);
    // The dot a check's state gives an address.
    static Dot dotFor(const AsyncValue<HealthMap>& health, const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QVariantAnimation* m_pulse;
    QString m_address;
    Dot m_dot = Dot::None;
};

// The status row of a network payment terminal.
class TerminalPagePaymentSettingTerminalStatus : public Page {
    Q_OBJECT
public:
    TerminalPagePaymentSettingTerminalStatus(const PageContext& context, QString address, QWidget* parent = nullptr);
    TerminalPagePrinterHealthStatus* indicator() const { return m_indicator; }
    void setAddress(const QString& address);

protected:
    void retranslate() override;

private:
    TerminalPagePrinterHealthStatus* m_indicator;
    QLabel* m_label;
};

class TerminalPagePaymentSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPagePaymentSetting(const PageContext& context, QWidget* parent = nullptr);

    // The codes of the type choice, in order.
    static QStringList terminalTypes();
    void setTerminalType(const QString& code);
    // The form's name for a type code; empty for a type without a form.
    static QString formNameFor(const QString& code);
    QWidget* form() const { return m_form; }

private:
    void redraw(const PosTerminalPaymentSetting& payment);
    QWidget* getPaymentTerminalSetting(const PosTerminalPaymentSetting& payment);
    void setPayment(const std::function<void(PosTerminalPaymentSetting&)>& change);

    struct FormParts;
    TerminalPageDropdown* m_type;
    std::shared_ptr<FormParts> m_parts;
    QPointer<QWidget> m_form;
    QString m_formType;
    PosTerminalPaymentSetting m_shown;
};

// The MagTek reader row: the stored reader with its remove button while connected, a spinner
// while the bridge is asked, else the bridge's readers to pick from.
class TerminalPagePaymentSettingMagtekReader : public Page {
    Q_OBJECT
public:
    explicit TerminalPagePaymentSettingMagtekReader(const PageContext& context, QWidget* parent = nullptr);
    const QList<MagtekDevice>& foundReaders() const { return m_found; }
    bool searched() const { return m_searched; }
    bool connected() const { return m_connected; }
    std::optional<MagtekDevice> chosen() const { return m_chosen; }
    void chooseReader(int index);

private:
    QCoro::Task<> _searchDevices();
    QCoro::Task<> askConnected();
    QCoro::Task<> connectTo(MagtekDevice device);
    QCoro::Task<> disconnect();
    void redraw();

    TerminalPageSection* m_row;
    QList<MagtekDevice> m_found;
    std::optional<MagtekDevice> m_chosen;
    bool m_connected = false;
    bool m_searched = false;
};

// ---- printers ----

using PrinterRows = QList<PosTerminalLocalPrinterSettingOption>;

// The index of the one choice with that id, or none.
std::optional<int> checkIsIncluded(const QList<Printer>& choices, const QString& id);
// The choices a row may pick: every printer no other row of the list has chosen.
QList<Printer> choicesForRow(const QList<Printer>& choices, const PrinterRows& rows, int row);

struct PrinterListOptions {
    QString title;
    QList<Printer> choices;
    PrinterRows rows;
    std::function<void(PrinterRows)> onChange;
    bool showBeep = true;
    bool locked = true;
    bool label = false;  // the label list: command set and size in place of beeps and dots
};

// The rows of one printer list. It keeps no rows of its own: every operation hands a new list to
// its owner, which shows it with setRows.
class TerminalPageLocalPrinterSettingPrinterList : public Page {
    Q_OBJECT
public:
    using Options = PrinterListOptions;
    TerminalPageLocalPrinterSettingPrinterList(const PageContext& context, Options options, QWidget* parent = nullptr);

    void setRows(const PrinterRows& rows);
    void setLocked(bool locked);
    const PrinterRows& rows() const { return m_options.rows; }
    // The header of a row: the title, numbered when there are two or more rows.
    static QString headerFor(const QString& title, int row, int rows);

    void addPrinter();
    void removePrinter(int row);
    void updatePrinter(int row, const Printer& printer);
    void updateIP(int row, const QString& ip);
    void updateBeeps(int row, int beeps);
    void updateCommandSet(int row, const QString& commandSet);
    // A typed size: cut (not rounded) to two decimals; none when it is not a number.
    void updateWidth(int row, const QString& typed);
    void updateHeight(int row, const QString& typed);
    static std::optional<double> sizeFrom(const QString& typed);

private:
    void change(const std::function<void(PrinterRows&)>& edit);
    void redraw();
    QString shape() const;

    Options m_options;
    class TerminalPageSection* m_body;
    QString m_shape;
};

class TerminalPageLocalPrinterSettingLeft : public Page {
    Q_OBJECT
public:
    explicit TerminalPageLocalPrinterSettingLeft(const PageContext& context, QWidget* parent = nullptr);
    bool locked() const { return m_locked; }
    QCoro::Task<> confirmEdit();

private:
    void redraw(const PosTerminalLocalPrinterSetting& setting);
    void setLocal(const std::function<void(PosTerminalLocalPrinterSetting&)>& change);

    bool m_locked = true;
    class TerminalPageSection* m_body;
    QList<QPointer<TerminalPageLocalPrinterSettingPrinterList>> m_lists;
    QPointer<TerminalPageSwitch> m_boFormat;
    QPointer<TerminalPageSwitch> m_byServer;
    QPointer<QWidget> m_edit;
    PosTerminalLocalPrinterSetting m_shown;  // what the rows show
};

// The shared lists by receipt type (1 sales, 4 label, 2 kitchen, 5 packer), and the entries of
// the order server's mapping that the column does not show: they go back as they came.
struct SharedPrinterRows {
    QList<std::pair<int, PrinterRows>> lists;
    PrinterRows untouched;
    bool loaded = false;
    bool failed = false;

    PrinterRows rowsOf(int type) const;
    void setRows(int type, PrinterRows rows);
    // In the order 1, 4, 2, 5, then the untouched entries.
    PrinterRows flattened() const;
};

class TerminalPageLocalPrinterSettingRight : public Page {
    Q_OBJECT
public:
    TerminalPageLocalPrinterSettingRight(const PageContext& context, std::shared_ptr<SharedPrinterRows> shared,
                                         QWidget* parent = nullptr);
    bool locked() const { return m_locked; }
    bool serverPrintFormat() const { return m_serverPrintFormat; }
    bool loading() const { return m_loading; }
    QCoro::Task<> confirmEdit();
    QCoro::Task<> load();
    QCoro::Task<> onIsBOFormatChange(bool value);

private:
    void redraw();
    void onListChange(int type, PrinterRows rows);

    std::shared_ptr<SharedPrinterRows> m_shared;
    bool m_locked = true;
    bool m_serverPrintFormat = true;
    bool m_loading = false;
    QList<Printer> m_label, m_kitchen, m_packer, m_sales;
    class TerminalPageSection* m_body;
};

class TerminalPageLocalPrinterSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageLocalPrinterSetting(const PageContext& context, QWidget* parent = nullptr);
    TerminalPageLocalPrinterSettingLeft* leftColumn() const { return m_leftColumn; }
    TerminalPageLocalPrinterSettingRight* rightColumn() const { return m_rightColumn; }

private:
    std::shared_ptr<SharedPrinterRows> m_shared;
    TerminalPageLocalPrinterSettingLeft* m_leftColumn;
    TerminalPageLocalPrinterSettingRight* m_rightColumn;
};

// ---- general ----

class SoundPlayer;

// The online-order sound field and its list: picking a sound previews it; "save" hands it on.
class TerminalPageSoundPicker : public Page {
    Q_OBJECT
public:
    TerminalPageSoundPicker(const PageContext& context, QString title, QString value,
                            std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);
    ~TerminalPageSoundPicker() override;

    // "Sound N" for the file's place among the seven (the first for any other file).
    static QString displayNameFor(const QString& file);
    static const QStringList& files();
    using PlayerFactory = std::function<std::unique_ptr<SoundPlayer>()>;
    static void setPlayerFactoryForTesting(PlayerFactory factory);

    QString selection() const { return m_selection; }
    bool isOpen() const { return m_list != nullptr; }
    QString shownText() const;
    void setValue(const QString& value);
    void toggle();
    // The list's actions, as its rows and button run them.
    void pick(const QString& file);
    void save();
    void closeDropdown(bool revertSelection = true);
    bool saveEnabled() const { return m_selection != m_value; }
    Overlay* list() const { return m_list.data(); }

private:
    QCoro::Task<> preview(QString file);
    void openDropdown();
    static QString known(const QString& file);

    QString m_title;
    QString m_value;
    QString m_selection;
    std::function<void(const QString&)> m_onChanged;
    std::unique_ptr<SoundPlayer> m_player;
    QAbstractButton* m_field;
    QPointer<Overlay> m_list;
    const Overlay* m_shownList = nullptr;  // compared only, never used
};

class TerminalPageGeneralSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageGeneralSetting(const PageContext& context, QWidget* parent = nullptr);

private:
    void drawGeneral();
    void drawOrder(const PosTerminalGeneralSettingOrder& order);
    void drawNotification(const PosTerminalGeneralSettingNotification& notification);
    void drawOther(const PosTerminalGeneralSettingOther& other);
    void drawHome(const PosTerminalGeneralSettingHome& home);

    PosTerminalGeneralSetting m_shown;  // what the sections show
    class TerminalPageSection* m_general;
    class TerminalPageSection* m_order;
    class TerminalPageSection* m_notification;
    class TerminalPageSection* m_other;
    class TerminalPageSection* m_home;
};

// ---- device, server, solutions ----

class TerminalPageDeviceSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageDeviceSetting(const PageContext& context, QWidget* parent = nullptr);
    // The ports offered: the named ones, then any other port the system lists.
    static QStringList ports();
    // Ports of this machine (tests give their own).
    static void setSystemPortsForTesting(std::optional<QStringList> ports);

private:
    void redraw(const PosTerminalDeviceSetting& device);
    TerminalPageSection* m_left;
    TerminalPageSection* m_right;
    PosTerminalDeviceSetting m_shown;  // what the rows show
};

class TerminalPageServerSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageServerSetting(const PageContext& context, QWidget* parent = nullptr);
    int counter() const { return m_counter; }
    void setServerToLocalhost();
    QCoro::Task<> uploadLogs();

private:
    void drawInput();
    TerminalPageSection* m_input;
    int m_counter = 0;
};

class TerminalPageSolutions : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageSolutions(const PageContext& context, QWidget* parent = nullptr);
    QCoro::Task<> markAllBatched();
    // The addresses of the transactions' terminals, each once, first seen first; no empty ones.
    static QStringList terminalAddresses(const QList<struct CcTransactionResponse>& transactions);
    static void storePrintDelay(const QString& typed);

private:
    PressGuard m_batchPress;  // one batch close per press, until its answer is in
};

// ---- customization ----

// One action tile of the drag-and-drop lists.
struct TerminalPageActionItem {
    QString action;  // the value name of an OrderActions or MoreActions entry
    int icon = 0;
    QString label;
    bool operator==(const TerminalPageActionItem&) const = default;
};
using ActionItems = QList<TerminalPageActionItem>;

struct ActionLists {
    ActionItems active;
    ActionItems inactive;
};

class TerminalPageCustomizationSettingMenuLeft : public Page {
    Q_OBJECT
public:
    explicit TerminalPageCustomizationSettingMenuLeft(const PageContext& context, QWidget* parent = nullptr);

private:
    void redraw();
    TerminalPageSection* m_body;
    std::pair<PosTerminalGeneralSettingMenu, bool> m_shown;  // the menu and print-after-send the rows show
};

class TerminalPageDragAndDrop;

class TerminalPageCustomizationSettingMenuRight : public Page {
    Q_OBJECT
public:
    explicit TerminalPageCustomizationSettingMenuRight(const PageContext& context, QWidget* parent = nullptr);

    static ActionItems _getAllOrderActions();
    static ActionItems _getAllMoreActions();
    // The active items the text names (each once, in its order), the rest inactive; a blank text
    // leaves only the last `defaultInactive` items inactive.
    static ActionLists buildInitialLists(const QString& activeText, const ActionItems& all, int defaultInactive);
    static ActionLists _buildInitialOrderActionLists(const QString& activeText);
    static ActionLists _buildInitialMoreActionLists(const QString& activeText);
    // Moves the item into the target list (true: the active one) before `index`; none when the
    // item is not in these lists.
    static std::optional<ActionLists> move(const ActionLists& lists, bool toActive, const TerminalPageActionItem& item,
                                           int index);
    static QString activeText(const ActionLists& lists);

    void moveToOrderActions(bool toActive, const TerminalPageActionItem& item, int index);
    void moveToMoreActions(bool toActive, const TerminalPageActionItem& item, int index);
    const ActionLists& orderActions() const { return m_order; }
    const ActionLists& moreActions() const { return m_more; }
    QList<TerminalPageDragAndDrop*> areas() const { return m_areas; }
    // Ends a drag at the global point: the innermost area or tile under it that takes the item.
    void drop(const TerminalPageActionItem& item, const QPoint& global);

private:
    void redraw();

    ActionLists m_order;
    ActionLists m_more;
    QList<TerminalPageDragAndDrop*> m_areas;
    TerminalPageSection* m_body;
};

// A titled drop area of tiles in one scrolling row.
class TerminalPageDragAndDrop : public QWidget {
    Q_OBJECT
public:
    using Drop = std::function<void(const TerminalPageActionItem& item, int index)>;
    TerminalPageDragAndDrop(QString title, ActionItems items, Drop onDrop, bool orderKind, bool active,
                            TerminalPageCustomizationSettingMenuRight* owner, QWidget* parent = nullptr);
    const ActionItems& items() const { return m_items; }
    bool orderKind() const { return m_orderKind; }
    // Where a drop at the global point lands: a tile's index, or the list's end; none outside.
    std::optional<int> dropIndex(const TerminalPageActionItem& item, const QPoint& global) const;
    void accept(const TerminalPageActionItem& item, int index) { m_onDrop(item, index); }
    // The tile that would take the item at that point shows its bar.
    void hover(const TerminalPageActionItem* item, const QPoint& global);
    QWidget* tile(int index) const;

private:
    ActionItems m_items;
    Drop m_onDrop;
    bool m_orderKind;
    QWidget* m_area;
    QList<class TerminalPageDragAndDropItem*> m_tiles;
};

class TerminalPageCustomizationSetting : public TerminalTab {
    Q_OBJECT
public:
    explicit TerminalPageCustomizationSetting(const PageContext& context, QWidget* parent = nullptr);
    TerminalPageCustomizationSettingMenuRight* rightColumn() const { return m_right; }

private:
    TerminalPageCustomizationSettingMenuRight* m_right;
};
