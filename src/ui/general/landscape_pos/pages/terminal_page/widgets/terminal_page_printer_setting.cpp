/*
 * Builds the printer tab: a left column for this terminal's local printers and a right column for
 * the printers shared through the server. Both draw their rows with the same list control, which
 * never changes its own rows on an edit; it hands a changed copy to its owner, and the owner
 * passes the accepted rows back through setRows. The left column stores them in the settings
 * provider and hears of them through its watcher. The right column loads the server's mapping
 * first, keeps it in SharedPrinterRows, and sends all rows flattened into one list. Each column
 * starts its own confirmation before its controls unlock.
 */
#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "extensions/double_extension.h"
#include "models/orvo/data/data.h"
#include "models/orvo/print/print_request.h"
#include "platform/run_for.h"
#include "providers/pos_terminal_settings.h"
#include "services/http/api_service/printer_api/printer_api.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/status_alerts.h"

namespace {

constexpr int kEditGlyph = 62195;
constexpr int kRemoveGlyph = 0xF2C6;
const QString kConfirmEdit = QStringLiteral("Please confirm if you want to edit the Printer Setting.");

PosTerminalLocalPrinterSettingOption blankRow()
{
    return {};
}

// A bold column title with the edit button while the column is locked.
QWidget* columnTitle(const QString& title, bool locked, std::function<void()> onEdit, QWidget* parent,
                     QPointer<QWidget>* editButton)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, qRound(kit::wf(20)), 0);
    layout->addWidget(new TerminalPageSettingTitle(title, row));
    layout->addStretch(1);
    // An unlocked column gets no edit button, since there is nothing left to unlock.
    if (locked) {
        KORIconTextButton::Icon look;
        look.iconColor = currentTheme().primary;
        look.iconFontSize = 36;
        look.borderColor = kit::transparent;
        look.hoverColor = kit::transparent;
        auto* edit = new KORIconTextButton(kEditGlyph, std::move(onEdit), look, row);
        edit->setObjectName(QStringLiteral("TerminalPagePrinterEdit"));
        layout->addWidget(edit);
        // The out parameter is optional: the left column passes the address of its m_edit, the
        // right column passes null.
        if (editButton) *editButton = edit;
    }
    return row;
}

// Puts a text button at the right end of a full-width row. The return value is the row and not the
// button; the given object name goes to the button.
QWidget* textLink(const QString& label, std::function<void()> action, QWidget* parent, const char* name)
{
    SimpleButtonOptions look;
    look.foregroundColor = currentTheme().primary;
    look.fontSize = 20;
    look.fontWeight = QFont::Bold;
    auto* link = new SimpleButton(label, std::move(action), look, parent);
    link->setObjectName(QString::fromLatin1(name));
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, qRound(kit::wf(24)), 0);
    layout->addStretch(1);
    // The button was created under parent; adding it to the layout makes it a child of the row, so
    // it goes away together with the row.
    layout->addWidget(link);
    return row;
}

}  // namespace

// Gives the index of the first printer with this id. Callers that just ask whether it is there
// must test the optional and not the number, since a match at index 0 is a match too.
std::optional<int> checkIsIncluded(const QList<Printer>& choices, const QString& id)
{
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].id == id) return i;
    return std::nullopt;
}

// Leaves out the printers already taken by the other rows of the same list, but keeps the row's
// own. With printers A, B and C and rows holding A and B, row 0 is offered A and C, and row 1 is
// offered B and C. A printer with an empty id is not treated as taken, because blank rows would
// otherwise remove it.
QList<Printer> choicesForRow(const QList<Printer>& choices, const PrinterRows& rows, int row)
{
    QList<Printer> out;
    for (const Printer& p : choices) {
        bool taken = false;
        for (int i = 0; i < rows.size(); ++i)
            if (i != row && !p.id.isEmpty() && rows[i].id == p.id) taken = true;
        if (!taken) out.append(p);
    }
    return out;
}

// ---- the list control ----

TerminalPageLocalPrinterSettingPrinterList::TerminalPageLocalPrinterSettingPrinterList(const PageContext& context,
                                                                                       Options options, QWidget* parent)
    : Page(context, parent), m_options(std::move(options))
{
    // The label variant differs in more than its name: its rows have a command set, a width and a
    // height, but no status dot and no beep count.
    setObjectName(m_options.label ? QStringLiteral("TerminalPageLocalPrinterSettingLabelList")
                                  : QStringLiteral("TerminalPageLocalPrinterSettingPrinterList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new TerminalPageSection(this);
    column->addWidget(m_body);
    redraw();
}

// Numbers the titles once there are two rows or more. One row titled "Sales" stays "Sales"; with
// two rows they become "Sales-1" and "Sales-2", counted from one although row counts from zero.
QString TerminalPageLocalPrinterSettingPrinterList::headerFor(const QString& title, int row, int rows)
{
    return rows >= 2 ? title + QStringLiteral("-") + QString::number(row + 1) : title;
}

// What the drawn rows depend on beyond the texts typed into them.
QString TerminalPageLocalPrinterSettingPrinterList::shape() const
{
    // Joins the lock state and, per row, the id, beep count and command set. Two unlocked rows
    // might give "U|7,2,zpl|8,0,tspl". The address, width and height are left out on purpose: if
    // they were in it, each accepted keystroke would rebuild the inputs and take the focus from
    // the one being typed in.
    QString out = m_options.locked ? QStringLiteral("L") : QStringLiteral("U");
    for (const auto& row : m_options.rows)
        out += QStringLiteral("|%1,%2,%3").arg(row.id).arg(row.beep).arg(row.commandSet);
    return out;
}

// Takes the rows back from the owner and rebuilds the widgets just when the shape differs from the
// one drawn. Adding or removing a row, or picking another printer, changes the shape; typing an
// address does not.
void TerminalPageLocalPrinterSettingPrinterList::setRows(const PrinterRows& rows)
{
    m_options.rows = rows;
    if (shape() != m_shape) redraw();
    // The dots follow the addresses as they are typed.
    const auto dots = findChildren<TerminalPagePrinterHealthStatus*>();
    // Runs after a possible redraw, so it also reaches dots that were just created. Each dot
    // carries its row number in the "row" property, and a number outside the new rows is skipped.
    for (auto* dot : dots) {
        const int row = dot->property("row").toInt();
        // A row without a chosen printer passes an empty address, which shows no dot even if an
        // address has been typed.
        if (row >= 0 && row < rows.size()) dot->setAddress(rows[row].id.isEmpty() ? QString() : rows[row].ip);
    }
}

void TerminalPageLocalPrinterSettingPrinterList::setLocked(bool locked)
{
    // The lock is applied when the controls are created, so a change of it needs a full redraw and
    // not just a new flag.
    m_options.locked = locked;
    redraw();
}

// The one way out for edits: it copies the rows, applies the edit and gives the copy to onChange.
// m_options.rows stays unchanged until the owner answers with setRows, so the owner's state and
// the list cannot drift apart. Without an onChange handler the edit is dropped.
void TerminalPageLocalPrinterSettingPrinterList::change(const std::function<void(PrinterRows&)>& edit)
{
    PrinterRows rows = m_options.rows;
    edit(rows);
    if (m_options.onChange) m_options.onChange(std::move(rows));
}

void TerminalPageLocalPrinterSettingPrinterList::addPrinter()
{
    change([](PrinterRows& rows) { rows.append(blankRow()); });
}

void TerminalPageLocalPrinterSettingPrinterList::removePrinter(int row)
{
    // The first row stays: a list always has one.
    if (row <= 0 || row >= m_options.rows.size()) return;
    change([row](PrinterRows& rows) { rows.removeAt(row); });
}

// Replaces just the id, so the address and the other values of the row stay. The id is part of the
// shape, so the rebuild that follows also updates which printers the other rows may offer.
void TerminalPageLocalPrinterSettingPrinterList::updatePrinter(int row, const Printer& printer)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    change([&](PrinterRows& rows) { rows[row].id = printer.id; });
}

void TerminalPageLocalPrinterSettingPrinterList::updateIP(int row, const QString& ip)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    change([&](PrinterRows& rows) { rows[row].ip = ip; });
}

void TerminalPageLocalPrinterSettingPrinterList::updateBeeps(int row, int beeps)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    change([&](PrinterRows& rows) { rows[row].beep = beeps; });
}

void TerminalPageLocalPrinterSettingPrinterList::updateCommandSet(int row, const QString& commandSet)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    change([&](PrinterRows& rows) { rows[row].commandSet = commandSet; });
}

// Turns typed text into a size, or into no size when it is not a finite number. "2.5" gives a
// value, while an empty field and "1.2.3" both give nullopt. The precision cut is left to
// truncateToPrecision.
std::optional<double> TerminalPageLocalPrinterSettingPrinterList::sizeFrom(const QString& typed)
{
    bool ok = false;
    const double value = typed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return DoubleExtension::truncateToPrecision(value);
}

void TerminalPageLocalPrinterSettingPrinterList::updateWidth(int row, const QString& typed)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    // Text that is not a number clears the stored width instead of keeping the last good one;
    // updateHeight does the same for the height.
    change([&](PrinterRows& rows) { rows[row].width = sizeFrom(typed); });
}

void TerminalPageLocalPrinterSettingPrinterList::updateHeight(int row, const QString& typed)
{
    if (row < 0 || row >= m_options.rows.size()) return;
    change([&](PrinterRows& rows) { rows[row].height = sizeFrom(typed); });
}

void TerminalPageLocalPrinterSettingPrinterList::redraw()
{
    // Remembers the shape being drawn, which is what setRows compares with later. Without it
    // setRows would rebuild at every call.
    m_shape = shape();
    m_body->clear();
    const PrinterRows& rows = m_options.rows;
    const bool locked = m_options.locked;
    auto* list = m_body->rows();
    for (int i = 0; i < rows.size(); ++i) {
        const PosTerminalLocalPrinterSettingOption& row = rows[i];
        // Header: title, remove button, dot.
        auto* header = new QWidget(m_body);
        header->setObjectName(QStringLiteral("TerminalPagePrinterRowHeader"));
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(w(20), h(12), w(24), 0);
        auto* title = new QLabel(headerFor(m_options.title, i, int(rows.size())), header);
        title->setObjectName(QStringLiteral("TerminalPagePrinterRowTitle"));
        title->setTextFormat(Qt::PlainText);
        setTextSize(title, 20, QFont::Bold);
        headerRow->addWidget(title);
        // Matches removePrinter, which refuses row 0. A locked list offers no removal at all.
        if (i > 0 && !locked) {
            auto* remove = new GlyphButton(
                kRemoveGlyph, r(28), [this, i] { removePrinter(i); }, header);
            remove->setColor(kit::red);
            remove->setObjectName(QStringLiteral("TerminalPagePrinterRemove"));
            headerRow->addWidget(remove);
        }
        headerRow->addStretch(1);
        if (!m_options.label) {
            auto* dot = new TerminalPagePrinterHealthStatus(context(), row.id.isEmpty() ? QString() : row.ip, header);
            // Lets setRows find the row that belongs to this dot.
            dot->setProperty("row", i);
            headerRow->addWidget(dot);
        }
        list->addWidget(header);

        // Worked out per row against all rows of the list, so one printer cannot be picked twice
        // in it.
        const QList<Printer> offered = choicesForRow(m_options.choices, rows, i);
        TerminalPageDropdown::Options name;
        name.title = QStringLiteral("Printer Name");
        for (const Printer& p : offered) name.items.append(p.name.value_or(QString()));
        // Finds the selected item by printer id, because names may be missing or the same for two
        // printers. The offered list and the id are captured by value, since the finder can run
        // after this loop has moved on. A stored id that is not offered selects nothing.
        name.selectedFinder = [offered, id = row.id](const QList<QVariant>&, const QVariant&) {
            return checkIsIncluded(offered, id);
        };
        name.disabled = locked;
        // The index refers to this row's offered list and not to m_options.choices. With A taken
        // by another row, index 0 here may be B, so the handler keeps its own copy of the list.
        name.onChanged = [this, i, offered](const QVariant&, int index) {
            if (index >= 0 && index < offered.size()) updatePrinter(i, offered[index]);
        };
        auto* nameChoice = new TerminalPageDropdown(name, m_body);
        nameChoice->setObjectName(QStringLiteral("TerminalPagePrinterName"));
        list->addWidget(nameChoice);

        if (m_options.label) {
            TerminalPageDropdown::Options commands;
            commands.title = QStringLiteral("Command Set");
            commands.items = {QStringLiteral("zpl"), QStringLiteral("tspl")};
            commands.value = row.commandSet;
            commands.disabled = locked;
            commands.onChanged = [this, i](const QVariant& item, int) { updateCommandSet(i, item.toString()); };
            auto* commandChoice = new TerminalPageDropdown(commands, m_body);
            commandChoice->setObjectName(QStringLiteral("TerminalPagePrinterCommandSet"));
            list->addWidget(commandChoice);
            // Serves both width and height; the last argument picks the update method and the
            // object name. The outer lambda captures by reference because it is called right here,
            // while the handler inside copies what it needs.
            auto size = [&](const QString& label, std::optional<double> value, bool width) {
                TerminalPageTextInput::Options o;
                o.title = label;
                o.value = value ? QString::number(*value) : QString();
                o.hintText = QStringLiteral("Inch");
                o.readOnly = locked;
                o.debounceMs = 0;
                // Allows digits and dots, which rules out a sign or an exponent. Text such as
                // "1.2.3" still gets through and is turned into no size by sizeFrom.
                o.allowed = QStringLiteral("[0-9.]*");
                o.onChanged = [this, i, width](const QString& typed) {
                    if (width)
                        updateWidth(i, typed);
                    else
                        updateHeight(i, typed);
                };
                auto* input = new TerminalPageTextInput(o, m_body);
                input->setObjectName(width ? QStringLiteral("TerminalPagePrinterWidth")
                                           : QStringLiteral("TerminalPagePrinterHeight"));
                list->addWidget(input);
            };
            size(QStringLiteral("Width"), row.width, true);
            size(QStringLiteral("Height"), row.height, false);
        }

        TerminalPageTextInput::Options ip;
        ip.title = QStringLiteral("Printer IP Address");
        ip.value = row.ip;
        ip.readOnly = locked;
        ip.onChanged = [this, i](const QString& text) { updateIP(i, text); };
        auto* ipInput = new TerminalPageTextInput(ip, m_body);
        ipInput->setObjectName(QStringLiteral("TerminalPagePrinterIp"));
        list->addWidget(ipInput);

        // Label rows have no beep choice even when showBeep is set.
        if (m_options.showBeep && !m_options.label) {
            TerminalPageDropdown::Options beeps;
            beeps.title = QStringLiteral("Beep Times");
            // Offers 0 to 9 as numbers, so the row's beep value can be matched directly and the
            // chosen item read back with toInt.
            for (int n = 0; n <= 9; ++n) beeps.items.append(n);
            beeps.value = row.beep;
            beeps.disabled = locked;
            beeps.onChanged = [this, i](const QVariant& item, int) { updateBeeps(i, item.toInt()); };
            auto* beepChoice = new TerminalPageDropdown(beeps, m_body);
            beepChoice->setObjectName(QStringLiteral("TerminalPagePrinterBeeps"));
            list->addWidget(beepChoice);
        }
    }
    if (!locked)
        list->addWidget(textLink(
            QStringLiteral("Add New"), [this] { addPrinter(); }, m_body, "TerminalPagePrinterAdd"));
}

// ---- the left column ----

TerminalPageLocalPrinterSettingLeft::TerminalPageLocalPrinterSettingLeft(const PageContext& context, QWidget* parent)
    : Page(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageLocalPrinterSettingLeft"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new TerminalPageSection(this);
    column->addWidget(m_body);
    const PosTerminalLocalPrinterSetting first = container().read(posTerminalSettingsProvider).localPrinterSetting;
    // Set before the watcher is registered, so that the comparison in it has the drawn setting to
    // compare with.
    m_shown = first;
    // What was drawn lives in the column: the provider calls a copy of this listener.
    watch(posTerminalSettingsProvider, [this](const PosTerminalSetting& s) {
        const PosTerminalLocalPrinterSetting now = s.localPrinterSetting;
        if (now == m_shown) return;
        // Updated before redraw, so a repeated notice with the same setting does nothing.
        m_shown = now;
        redraw(now);
    });
    redraw(first);
}

// Applies one edit to the setting as the provider holds it now and stores the result. The lists
// and switches are not touched here; they follow when the watcher sees the new setting.
void TerminalPageLocalPrinterSettingLeft::setLocal(const std::function<void(PosTerminalLocalPrinterSetting&)>& change)
{
    PosTerminalLocalPrinterSetting local = container().read(posTerminalSettingsProvider).localPrinterSetting;
    change(local);
    container().notifier(posTerminalSettingsProvider)->setLocalPrinterSetting(local);
}

QCoro::Task<> TerminalPageLocalPrinterSettingLeft::confirmEdit()
{
    auto* confirm = new ConfirmAlert(context(), kConfirmEdit);
    // The pending answer is a local of the coroutine, so it lives until the dialog has been
    // answered.
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    // No answer and a plain no are treated alike: the column stays locked.
    if (!yes || !*yes) co_return;
    m_locked = false;
    // Emptying the lists makes redraw skip its shortcut. Otherwise it would just pass new values
    // to the existing controls, and these would stay disabled.
    m_lists.clear();
    redraw(container().read(posTerminalSettingsProvider).localPrinterSetting);
}

// Either updates the existing controls or builds the whole column. The update path needs the lists
// and both switches from an earlier build, so the first call and the one after confirmEdit take
// the long way.
void TerminalPageLocalPrinterSettingLeft::redraw(const PosTerminalLocalPrinterSetting& setting)
{
    struct PrinterList {
        const char* key;
        // Pointer to the member that holds this list's rows, used both to read them and to write
        // an edit back.
        PrinterRows PosTerminalLocalPrinterSetting::*rows;
        int type;
        bool local;
        bool beep;
    };
    static const PrinterList lists[] = {
        {"pos.terminalSettingPage.printerSetting.salesPrinter", &PosTerminalLocalPrinterSetting::salesPrinters, 1,
         false, true},
        {"pos.terminalSettingPage.printerSetting.runnerPrinter", &PosTerminalLocalPrinterSetting::runnerPrinters, 2,
         true, true},
        {"pos.terminalSettingPage.printerSetting.packerPrinter", &PosTerminalLocalPrinterSetting::packerPrinters, 5,
         true, true},
        {"pos.terminalSettingPage.printerSetting.reportPrinter", &PosTerminalLocalPrinterSetting::reportPrinters, 3,
         false, false},
    };
    if (!m_lists.isEmpty() && m_byServer && m_boFormat) {
        // The same column: switches and lists follow the setting.
        m_boFormat->setValue(setting.isBOPrinterFormat);
        m_byServer->setValue(setting.printByServer);
        // The index joins the two arrays: m_lists is filled in the order of the table, so entry 2,
        // for example, is the packer list in both. A change in the order of creation would give
        // lists the wrong rows.
        for (int i = 0; i < m_lists.size(); ++i)
            if (m_lists[i]) m_lists[i]->setRows(setting.*(lists[i].rows));
        return;
    }
    // The old widgets and the pointers to them go together, so that m_lists holds just what is
    // created below.
    m_body->clear();
    m_lists.clear();
    auto* rows = m_body->rows();
    rows->addWidget(columnTitle(
        text(QStringLiteral("pos.terminalSettingPage.printerSetting.localPrinterSetting")), m_locked,
        [this] { run([this] { return confirmEdit(); }, {}, {}, {.what = QStringLiteral("printer edit")}); }, m_body,
        &m_edit));
    TerminalPageSwitch::Options bo;
    bo.title = text(QStringLiteral("pos.terminalSettingPage.printerSetting.isBOFormat"));
    bo.value = setting.isBOPrinterFormat;
    bo.disabled = m_locked;
    bo.onChanged = [this](bool v) { setLocal([v](PosTerminalLocalPrinterSetting& s) { s.isBOPrinterFormat = v; }); };
    m_boFormat = new TerminalPageSwitch(bo, m_body);
    m_boFormat->setObjectName(QStringLiteral("TerminalPageLocalPrinterBOFormat"));
    rows->addWidget(m_boFormat);
    TerminalPageSwitch::Options server;
    server.title = text(QStringLiteral("pos.terminalSettingPage.printerSetting.printByServer"));
    server.value = setting.printByServer;
    server.disabled = m_locked;
    server.onChanged = [this](bool v) { setLocal([v](PosTerminalLocalPrinterSetting& s) { s.printByServer = v; }); };
    m_byServer = new TerminalPageSwitch(server, m_body);
    m_byServer->setObjectName(QStringLiteral("TerminalPageLocalPrinterPrintByServer"));
    rows->addWidget(m_byServer);
    for (const PrinterList& entry : lists) {
        TerminalPageLocalPrinterSettingPrinterList::Options o;
        o.title = text(QString::fromLatin1(entry.key));
        // The choices are taken when the column is built. Later passes through the update path
        // above hand over new rows but leave the choices as they were.
        o.choices = getPrintersByType(entry.type, entry.local);
        o.rows = setting.*(entry.rows);
        o.showBeep = entry.beep;
        o.locked = m_locked;
        // Copied into a local so that the handler captures the member pointer itself. It is then
        // used each time the list reports an edit, long after this loop has ended.
        const auto field = entry.rows;
        o.onChange = [this, field](PrinterRows changed) {
            setLocal([&](PosTerminalLocalPrinterSetting& s) { s.*field = std::move(changed); });
        };
        auto* list = new TerminalPageLocalPrinterSettingPrinterList(context(), o, m_body);
        list->setProperty("key", QString::fromLatin1(entry.key));
        m_lists.append(list);
        rows->addWidget(list);
    }
}

// ---- the shared rows ----

PrinterRows SharedPrinterRows::rowsOf(int type) const
{
    // Returns a copy, and an empty list for a type that has no entry, so a caller may append to
    // the result without changing what is stored here.
    for (const auto& [key, rows] : lists)
        if (key == type) return rows;
    return {};
}

// Replaces the rows of a type in place, or adds the type at the end if it is new. Each type
// therefore appears once, which rowsOf relies on since it stops at the first match.
void SharedPrinterRows::setRows(int type, PrinterRows rows)
{
    for (auto& [key, list] : lists)
        if (key == type) {
            list = std::move(rows);
            return;
        }
    lists.append(std::make_pair(type, std::move(rows)));
}

// Joins everything into the one list that is sent, in the fixed order 1, 4, 2, 5 and then the
// untouched rows. With one label row, two kitchen rows, one packer row, one sales row and three
// untouched, the result has eight rows, starting with the sales row. The order does not depend on
// how lists was filled.
PrinterRows SharedPrinterRows::flattened() const
{
    PrinterRows out;
    for (int type : {1, 4, 2, 5}) out += rowsOf(type);
    out += untouched;
    return out;
}

// ---- the right column ----

TerminalPageLocalPrinterSettingRight::TerminalPageLocalPrinterSettingRight(const PageContext& context,
                                                                           std::shared_ptr<SharedPrinterRows> shared,
                                                                           QWidget* parent)
    : Page(context, parent), m_shared(std::move(shared))
{
    setObjectName(QStringLiteral("TerminalPageLocalPrinterSettingRight"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new TerminalPageSection(this);
    column->addWidget(m_body);
    redraw();
    // The load runs as a task, and its result arrives through a later redraw.
    if (!m_shared->loaded) run([this] { return load(); }, {}, {}, {.what = QStringLiteral("shared printers load")});
}

// Fetches the shared printers and sorts them into the lists of the column. It collects everything
// in a local object and replaces the shared one in a single step at the end, so no half-sorted
// rows are ever shown or sent. The retry link runs the same method again.
QCoro::Task<> TerminalPageLocalPrinterSettingRight::load()
{
    m_loading = true;
    // Clears an earlier failure before drawing, so that the note and its retry link disappear
    // while the new attempt runs.
    m_shared->failed = false;
    redraw();
    m_label = getPrintersByType(4);
    m_kitchen = getPrintersByType(2);
    m_packer = getPrintersByType(5);
    m_sales = getPrintersByType(1);
    SharedPrinterRows fresh;
    // Gives each of the four types an entry in advance, so that the step after the sorting can
    // find the empty ones.
    for (int type : {1, 4, 2, 5}) fresh.lists.append(std::make_pair(type, PrinterRows{}));
    QList<PrinterMapper> mapping;
    try {
        auto fetching = PrinterApi().getPrintersMapping();
        mapping = co_await guarded(fetching);
    } catch (const std::exception&) {
        // Nothing to edit: the column offers a try again, and sends nothing.
        m_loading = false;
        m_shared->failed = true;
        redraw();
        co_return;
    }
    auto asking = PrinterApi().getPrintMethod();
    const QString method = co_await guarded(asking);
    // Any answer except "text" counts as image printing. onIsBOFormatChange sends the same two
    // words back.
    m_serverPrintFormat = method != QLatin1String("text");
    const auto data = storeDataOf(container());
    for (const PrinterMapper& entry : mapping) {
        PosTerminalLocalPrinterSettingOption row;
        row.id = entry.printerId;
        row.ip = entry.printerIp;
        // The server's sizes are in millimetres, while the inputs of the label list show inches,
        // so both are converted before they are stored in the row.
        row.height = PosTerminalLocalPrinterSettingOption::fromMillimetres(entry.heightmm);
        row.width = PosTerminalLocalPrinterSettingOption::fromMillimetres(entry.widthmm);
        row.beep = entry.beeps;
        row.commandSet = entry.commandSet;
        // An entry counts as known when the store data lists its printer. Without store data
        // nothing is known, and each entry goes to the untouched rows.
        bool known = false;
        if (data)
            for (const Printer& p : data->printers) known = known || p.id == entry.printerId;
        // Zero means that no list takes the entry. The tests below run in the order label,
        // kitchen, packer, sales and stop at the first match, so an entry whose printer serves
        // both kitchen and sales lands in 2 and is not sent twice.
        int into = 0;
        if (known) {
            if (checkIsIncluded(m_label, row.id))
                into = 4;
            else if (checkIsIncluded(m_kitchen, row.id))
                into = 2;
            else if (checkIsIncluded(m_packer, row.id))
                into = 5;
            else if (checkIsIncluded(m_sales, row.id))
                into = 1;
        }
        // An entry the column does not show goes back to the server as it came.
        if (into == 0)
            fresh.untouched.append(row);
        else
            fresh.setRows(into, fresh.rowsOf(into) << row);
    }
    // A list with no entries gets one blank row, so there is something to fill in without pressing
    // Add New first. It also fits the rule that the first row cannot be removed.
    for (auto& [type, rows] : fresh.lists)
        if (rows.isEmpty()) rows.append(blankRow());
    // Marked before the move, because afterwards fresh no longer holds the rows and redraw needs
    // the flag in the shared object.
    fresh.loaded = true;
    *m_shared = std::move(fresh);
    m_loading = false;
    redraw();
}

QCoro::Task<> TerminalPageLocalPrinterSettingRight::confirmEdit()
{
    auto* confirm = new ConfirmAlert(context(), kConfirmEdit);
    auto asking = confirm->ask();
    const std::optional<bool> yes = co_await guarded(asking);
    if (!yes || !*yes) co_return;
    m_locked = false;
    // Unlike the left column, this redraw builds everything anew each time, so nothing has to be
    // cleared for the controls to come up unlocked.
    redraw();
}

// Shows the new position at once, then asks the server. A refusal and an exception end the same
// way: the switch returns to its earlier position and an alert is shown.
QCoro::Task<> TerminalPageLocalPrinterSettingRight::onIsBOFormatChange(bool value)
{
    // Kept for the way back, since the member is overwritten before the server has answered.
    const bool before = m_serverPrintFormat;
    m_serverPrintFormat = value;
    redraw();
    bool accepted = false;
    try {
        auto sending = PrinterApi().setPrintMethod(value ? QStringLiteral("image") : QStringLiteral("text"));
        accepted = co_await guarded(sending);
    } catch (const std::exception&) {
    }
    if (accepted) co_return;
    // The order server kept its method: the switch shows it again.
    m_serverPrintFormat = before;
    redraw();
    FailedAlert::show(context(), text(QStringLiteral("pos.terminalSettingPage.printerSetting.printMethodRefused")));
}

// Takes the edited rows of one type, sends the complete set, and then passes the rows back to the
// lists. The edit is made in a copy, which becomes the shared state after the notifier has taken
// it.
void TerminalPageLocalPrinterSettingRight::onListChange(int type, PrinterRows rows)
{
    SharedPrinterRows next = *m_shared;
    next.setRows(type, std::move(rows));
    // The setting is one flat list without types, so an edit to a single list still sends the
    // other three and the untouched rows. Sending just the changed type would lose the rest.
    container().notifier(posTerminalSettingsProvider)->setSharedPrinterSetting(next.flattened());
    *m_shared = std::move(next);
    // Each list follows its own rows; the others stay as they are.
    const auto lists = findChildren<TerminalPageLocalPrinterSettingPrinterList*>();
    // The "type" property, set in redraw, tells which rows belong to which list. Lists whose shape
    // has not changed keep their widgets, so typing in one of them is not interrupted.
    for (auto* list : lists) list->setRows(m_shared->rowsOf(list->property("type").toInt()));
}

// Draws the title and the format switch in every state. Below them comes the failure note with its
// retry link, nothing while the rows are not loaded, or the four lists.
void TerminalPageLocalPrinterSettingRight::redraw()
{
    m_body->clear();
    auto* rows = m_body->rows();
    rows->addWidget(columnTitle(
        text(QStringLiteral("pos.terminalSettingPage.printerSetting.sharedPrinterSetting")), m_locked,
        [this] { run([this] { return confirmEdit(); }, {}, {}, {.what = QStringLiteral("printer edit")}); }, m_body,
        nullptr));
    TerminalPageSwitch::Options bo;
    bo.title = text(QStringLiteral("pos.terminalSettingPage.printerSetting.isBOFormat"));
    bo.value = m_serverPrintFormat;
    bo.disabled = m_locked;
    // The change runs as a task because it waits for the server; the captured value is copied into
    // it.
    bo.onChanged = [this](bool v) {
        run([this, v] { return onIsBOFormatChange(v); }, {}, {}, {.what = QStringLiteral("print method")});
    };
    auto* format = new TerminalPageSwitch(bo, m_body);
    format->setObjectName(QStringLiteral("TerminalPageSharedPrinterBOFormat"));
    rows->addWidget(format);
    if (m_shared->failed) {
        auto* note =
            new QLabel(text(QStringLiteral("pos.terminalSettingPage.printerSetting.mappingUnavailable")), m_body);
        note->setObjectName(QStringLiteral("TerminalPageSharedPrinterFailed"));
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setContentsMargins(w(20), h(12), w(20), 0);
        setTextSize(note, 20);
        setTextColour(note, kit::midGrey);
        rows->addWidget(note);
        rows->addWidget(textLink(
            text(QStringLiteral("pos.terminalSettingPage.printerSetting.retry")),
            [this] { run([this] { return load(); }, {}, {}, {.what = QStringLiteral("shared printers load")}); },
            m_body, "TerminalPageSharedPrinterRetry"));
        // No lists are created after a failed load, so there is no control that could send an
        // incomplete set of rows to the server.
        return;
    }
    if (!m_shared->loaded) return;
    struct PrinterList {
        const char* key;
        int type;
        const QList<Printer>* choices;
        bool label;
    };
    // Not static, because it points to the choices held by this object, and another column would
    // have its own.
    const PrinterList lists[] = {
        {"pos.terminalSettingPage.printerSetting.labelPrinter", 4, &m_label, true},
        {"pos.terminalSettingPage.printerSetting.kitchenPrinter", 2, &m_kitchen, false},
        {"pos.terminalSettingPage.printerSetting.packerPrinter", 5, &m_packer, false},
        {"pos.terminalSettingPage.printerSetting.salesPrinter", 1, &m_sales, false},
    };
    for (const PrinterList& entry : lists) {
        TerminalPageLocalPrinterSettingPrinterList::Options o;
        o.title = text(QString::fromLatin1(entry.key));
        // The list gets its own copy of the choices, so a later load can refill the members
        // without affecting the rows already drawn.
        o.choices = *entry.choices;
        o.rows = m_shared->rowsOf(entry.type);
        o.label = entry.label;
        o.locked = m_locked;
        // Copied from the entry because the handler outlives this local table.
        const int type = entry.type;
        o.onChange = [this, type](PrinterRows changed) { onListChange(type, std::move(changed)); };
        auto* list = new TerminalPageLocalPrinterSettingPrinterList(context(), o, m_body);
        // Read by onListChange to match a list with its rows. It has to be set on each new list,
        // since a missing property would read as type 0 and give it no rows.
        list->setProperty("type", entry.type);
        rows->addWidget(list);
    }
}

// ---- the tab ----

TerminalPageLocalPrinterSetting::TerminalPageLocalPrinterSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent), m_shared(std::make_shared<SharedPrinterRows>())
{
    setObjectName(QStringLiteral("TerminalPageLocalPrinterSetting"));
    m_leftColumn = new TerminalPageLocalPrinterSettingLeft(context, this);
    left()->add(m_leftColumn);
    // The right column gets the shared rows by shared pointer, so the tab and the column look at
    // the same object. The two columns lock separately: confirming an edit in one leaves the other
    // as it was.
    m_rightColumn = new TerminalPageLocalPrinterSettingRight(context, m_shared, this);
    right()->add(m_rightColumn);
}
