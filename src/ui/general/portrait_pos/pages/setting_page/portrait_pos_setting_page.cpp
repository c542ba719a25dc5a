/*
 * Builds the handheld's settings screen and the small widgets it is made of. The page takes a
 * snapshot of the stored settings when it is built; each edit is written to LocalStorage at once,
 * and printer edits also update the snapshot, because the printer rows are rebuilt from it. Row
 * labels and headings are created without text and kept with their translation keys, so
 * retranslate() has to run after rows are built. A changed server address is stored at once but
 * acted on when the user goes back. Reloading and deactivating run as coroutines that end on the
 * start route.
 */
#include "ui/general/portrait_pos/pages/setting_page/portrait_pos_setting_page.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "models/general/branch/branch.h"
#include "models/orvo/data/data.h"
#include "services/orvo/data_service.h"
#include "services/orvo/staff_service.h"
#include "services/theme/theme_service.h"
#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/portrait_pos_routes.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/router.h"
#include "utils/translator.h"

using handpos::dpText;
using handpos::px;

namespace {

// Callers pass the short key: "save" is looked up as "handpos.settingPage.save".
const QString kPrefix = QStringLiteral("handpos.settingPage.");
// Not `tr`: inside the page's members that name is QObject::tr.
QString settingText(const char* key)
{
    return Translator::tr(kPrefix + QLatin1String(key));
}

// An empty stored type counts as printing by name. The fallback is for display and row choice;
// storage keeps the empty value until the user picks a type.
QString printerTypeOf(const HandposSetting& s)
{
    return s.printerType.isEmpty() ? HandposSetting::kPrinterTypeByName : s.printerType;
}

}  // namespace

// ---- the switch ----

HandposSwitch::HandposSwitch(bool on, QWidget* parent) : QAbstractButton(parent)
{
    // The starting state is set inside the constructor, before a caller can connect to toggled, so
    // building a switch never looks like a tap and saves nothing.
    setCheckable(true);
    setChecked(on);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

QSize HandposSwitch::sizeHint() const
{
    return {px(46), px(28)};
}

void HandposSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    // Geometry comes from the size hint, not the widget's real size, so a layout that stretches
    // the switch just centres it. At a scale of one the hint is 46 by 28: the track is 19.6 high,
    // starting 4.2 down, and the knob is 23.8 across, so it overhangs the track by 2.1 above and
    // below.
    const QSize s = sizeHint();
    const QRectF track((width() - s.width()) / 2.0, (height() - s.height()) / 2.0 + s.height() * 0.15, s.width(),
                       s.height() * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? handpos::withOpacity(primary, 0.5) : kit::grey400);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = s.height() * 0.85;
    // The knob rests flush with one end of the track. In a 46 wide switch its left edge is at 0
    // when off and at 46 - 23.8 = 22.2 when on.
    const double x = isChecked() ? track.right() - knob : track.left();
    p.setBrush(isChecked() ? primary : kit::grey50);
    p.setPen(QPen(handpos::withOpacity(kit::black, 0.12), 1));
    p.drawEllipse(QRectF(x, track.center().y() - knob / 2, knob, knob));
}

// ---- headings ----

PortraitPosSettingPageListHeader::PortraitPosSettingPageListHeader(QWidget* parent) : QLabel(parent)
{
    // Keeps a translated text or an address from being read as rich text.
    setTextFormat(Qt::PlainText);
    setKind(this, "hhText");
    setTextSize(this, dpText(16), QFont::DemiBold);
    // The label's own margin: the style sheet leaves it alone (it resets contents margins).
    setMargin(px(20));
}

// ---- address editor ----

AddressEditor::AddressEditor(const QString& name, QString value, std::function<void(const QString&)> onSave,
                             QWidget* parent)
    : QWidget(parent), m_value(std::move(value)), m_onSave(std::move(onSave))
{
    // The name is also the stem for the child widgets: "SettingServer" gives "SettingServerValue",
    // "SettingServerEdit", "SettingServerField" and "SettingServerSave". It must therefore be
    // unique on the page if children are to be found by name.
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(px(8));
    m_shown = handpos::label(this, name + QStringLiteral("Value"), dpText(15));
    m_shown->setText(m_value);
    row->addWidget(m_shown);
    auto* pencil = new QLabel;
    pencil->setPixmap(icons::tinted(QStringLiteral("icons/handpos/edit.svg"), px(20), currentTheme().primary));
    ButtonOptions look;
    look.child = pencil;
    look.color = kit::transparent;
    look.borderless = true;
    look.padding = 0;
    look.action = [this] { edit(); };
    auto* icon = new Button(look, this);
    icon->setObjectName(name + QStringLiteral("Edit"));
    m_editIcon = icon;
    row->addWidget(icon);
    m_field = new QLineEdit(this);
    m_field->setObjectName(name + QStringLiteral("Field"));
    m_field->setAlignment(Qt::AlignCenter);
    setKind(m_field, "hhField");
    setTextSize(m_field, dpText(15));
    m_field->setMaximumWidth(px(400));
    m_field->setMinimumWidth(px(150));
    row->addWidget(m_field, 1);
    ButtonOptions save;
    save.color = kit::transparent;
    save.borderless = true;
    save.textColor = currentTheme().primary;
    save.fontSize = dpText(15);
    save.fontWeight = QFont::Bold;
    // The explicit this-> is needed: the local ButtonOptions is also called save and hides the
    // method.
    save.action = [this] { this->save(); };
    auto* saving = new Button(save, this);
    saving->setObjectName(name + QStringLiteral("Save"));
    m_save = saving;
    row->addWidget(saving);
    // The return key and the save button share one path, so both trim, store and close the field
    // alike.
    connect(m_field, &QLineEdit::returnPressed, this, &AddressEditor::save);
    // Starts in display mode. These explicit hides also keep the two widgets hidden when the
    // parent is shown, and isEditing() reads the field's flag.
    m_field->hide();
    m_save->hide();
    // Labels the save button straight away, since printer rows create new editors long after the
    // page was first translated.
    retranslate();
}

bool AddressEditor::isEditing() const
{
    // isHidden() reports the field's own flag. isVisible() would also be false whenever the page
    // or a parent is not on screen, even in the middle of an edit.
    return !m_field->isHidden();
}

void AddressEditor::edit()
{
    // Each edit starts from the last saved value, so the field never carries text over from an
    // earlier one.
    m_field->setText(m_value);
    m_shown->hide();
    m_editIcon->hide();
    m_field->show();
    m_save->show();
    // Focused once it is drawn.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(); });
}

void AddressEditor::save()
{
    // Whatever is in the field is taken after trimming, an empty text included. The callback runs
    // even if the value did not change, so it has to tolerate being given the same address again.
    m_value = m_field->text().trimmed();
    m_shown->setText(m_value);
    m_field->hide();
    m_save->hide();
    m_shown->show();
    m_editIcon->show();
    // Called last, when the editor already shows the new value and isEditing() is false again. An
    // empty callback is allowed and skipped.
    if (m_onSave) m_onSave(m_value);
}

void AddressEditor::retranslate()
{
    // The save button holds the one translated text here; the value is data and the pencil is a
    // picture. The cast holds because the constructor stores a Button in m_save.
    static_cast<Button*>(m_save)->setLabel(settingText("save"));
}

// ---- deactivation ----

DeactivateTerminalDialog::DeactivateTerminalDialog(const PageContext& context) : OverlayOf(context)
{
    // The title, text and button label stay empty here and are filled by retranslate(). The button
    // answers true; leaving the dialog any other way must be read by the asker as no consent, as
    // deactivate() does.
    setObjectName(QStringLiteral("DeactivateTerminalDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(24), px(24), px(24), px(12));
    column->setSpacing(px(16));
    m_title = handpos::label(this, QStringLiteral("DeactivateTerminalTitle"), dpText(20), QFont::Bold);
    m_text = handpos::label(this, QStringLiteral("DeactivateTerminalText"), dpText(15));
    m_text->setWordWrap(true);
    column->addWidget(m_title);
    column->addWidget(m_text);
    ButtonOptions action;
    action.color = kit::transparent;
    action.borderless = true;
    action.textColor = kit::red;
    action.fontSize = dpText(15);
    action.fontWeight = QFont::Bold;
    action.height = px(44);
    action.action = [this] { answer(true); };
    auto* button = new Button(action, this);
    button->setObjectName(QStringLiteral("DeactivateTerminalAction"));
    m_action = button;
    column->addWidget(button, 0, Qt::AlignRight);
}

QSize DeactivateTerminalDialog::sizeHint() const
{
    // Full screen width less a margin of px(32) on each side: at a scale of one, a 400 wide screen
    // gives a 336 wide dialog. The height follows from that width because the text wraps.
    return sizeForWidth(qRound(kit::screenSize().width()) - 2 * px(32));
}

void DeactivateTerminalDialog::retranslate()
{
    m_title->setText(settingText("deactivate"));
    m_text->setText(settingText("deactivateText"));
    static_cast<Button*>(m_action)->setLabel(settingText("deactivateAction"));
}

void DeactivateTerminalDialog::paintEvent(QPaintEvent*)
{
    // The dialog draws its own rounded white card behind the labels and the button.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(rect(), px(16), px(16));
}

// ---- the page ----

QList<PortraitPosSettingPage::PrinterChoice> PortraitPosSettingPage::printerNameChoices(const Data* data)
{
    // A printer is offered when it points to a virtual receipt that exists in the data and has a
    // sales receipt. If P1 points to R1 with a sales receipt and P2 to R2 without one, the list
    // holds P1 alone. Missing store data gives an empty list, and a printer without a name is
    // listed with an empty one.
    QList<PrinterChoice> out;
    if (!data) return out;
    for (const Printer& printer : data->printers) {
        if (!printer.virtualReceiptID) continue;
        for (const VirtualReceipt& receipt : data->virtualReceipts)
            if (receipt.id == printer.virtualReceiptID && receipt.salesReceiptID) {
                out.append({printer.id, printer.name.value_or(QString())});
                // One matching receipt is enough; going on could list the same printer twice.
                break;
            }
    }
    return out;
}

void PortraitPosSettingPage::saveSetting(const std::function<void(HandposSetting&)>& change)
{
    // Reads the stored setting afresh, changes it and writes the whole object back. Callers should
    // set just the fields they mean to change: everything else keeps its stored value, even where
    // the page's snapshot in m_setting is older.
    HandposSetting stored = LocalStorage::handposSetting();
    change(stored);
    LocalStorage::setHandposSetting(stored);
}

QWidget* PortraitPosSettingPage::row(const QString& objectName, const char* key, QWidget* value, bool printerRow)
{
    // Created without a parent; the layout the caller adds it to takes it over. A null value
    // widget is allowed and gives a row with a label alone.
    auto* line = new QWidget;
    line->setObjectName(objectName);
    setKind(line, "hhRows");
    auto* r = new QHBoxLayout(line);
    r->setContentsMargins(px(16), px(12), px(16), px(12));
    auto* text = handpos::label(line, objectName + QStringLiteral("Label"), dpText(15));
    text->setWordWrap(true);
    r->addWidget(text, 1);
    if (value) r->addWidget(value);
    line->setMinimumHeight(px(56));
    // Marks labels that belong to the rebuildable printer section. buildPrinterRows() drops
    // entries by this flag, so a printer row built without it would leave a dangling label in
    // m_rowLabels.
    text->setProperty("printerRow", printerRow);
    // The label gets its text later, when retranslate() walks this list.
    m_rowLabels.append({text, QString::fromLatin1(key)});
    return line;
}

QWidget* PortraitPosSettingPage::switchRow(const QString& objectName, const char* key, bool on,
                                           std::function<void(bool)> onToggle, bool printerRow)
{
    // Built with its state first and connected afterwards, so onToggle hears the user's changes
    // and not the initial value.
    auto* toggle = new HandposSwitch(on);
    toggle->setObjectName(objectName + QStringLiteral("Switch"));
    connect(toggle, &QAbstractButton::toggled, this, std::move(onToggle));
    return row(objectName, key, toggle, printerRow);
}

PortraitPosSettingPage::PortraitPosSettingPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("PortraitPosSettingPage"));
    setKind(this, "hhSurface");
    m_serverIp = LocalStorage::serverIp();
    // Kept unchanged for the life of the page, so onBack() can tell whether the address differs
    // from the one the page opened with.
    m_serverIpAtOpen = m_serverIp;
    m_setting = LocalStorage::handposSetting();
    // Worked out once per page; each rebuild of the printer rows reuses this list.
    m_printerChoices = printerNameChoices(storeData().get());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    HandposHeaderBar::Options bar;
    bar.back = [this] { onBack(); };
    bar.showStaff = true;
    layout->addWidget(new HandposHeaderBar(context, std::move(bar), this));

    auto* content = new QWidget;
    setKind(content, "transparent");
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto heading = [&](const char* key) {
        auto* h = new PortraitPosSettingPageListHeader(content);
        // The key travels with the heading as a property, where retranslate() reads it back.
        h->setProperty("key", QString::fromLatin1(key));
        m_headings.append(h);
        column->addWidget(h);
    };

    // General.
    column->addSpacing(h(50));
    heading("general");
    auto* branch = handpos::label(nullptr, QStringLiteral("SettingBranchValue"), dpText(15), QFont::Normal, "hhMuted");
    const auto stored = LocalStorage::branch();
    branch->setText(stored ? stored->name.value_or(QString()) : QString());
    column->addWidget(row(QStringLiteral("SettingBranch"), "branch", branch));
    column->addWidget(handpos::divider(content));
    auto* terminal =
        handpos::label(nullptr, QStringLiteral("SettingTerminalValue"), dpText(15), QFont::Normal, "hhMuted");
    terminal->setText(LocalStorage::terminalName());
    column->addWidget(row(QStringLiteral("SettingTerminalName"), "terminalName", terminal));
    column->addWidget(handpos::divider(content));
    // The field holds a JSON value that need not be a boolean. The type is tested first because
    // get<bool>() throws on other types; null or anything else shows as off.
    const bool autoClock =
        m_setting.allowAutoClockInOnLogin.is_boolean() && m_setting.allowAutoClockInOnLogin.get<bool>();
    // Writes to storage without touching m_setting, which is enough because the printer rows do
    // not depend on this field.
    column->addWidget(switchRow(QStringLiteral("SettingAutoClockIn"), "autoClockIn", autoClock, [](bool on) {
        saveSetting([on](HandposSetting& s) { s.allowAutoClockInOnLogin = on; });
    }));

    // Server.
    column->addSpacing(h(50));
    heading("server");
    m_server = new AddressEditor(
        QStringLiteral("SettingServer"), m_serverIp,
        [this](const QString& ip) {
            // Both copies matter: storage makes the address last, and m_serverIp is what onBack()
            // compares. Nothing reconnects at this point.
            m_serverIp = ip;
            LocalStorage::setServerIp(ip);
        },
        nullptr);
    column->addWidget(row(QStringLiteral("SettingLocalServer"), "localServer", m_server));

    // Printer.
    column->addSpacing(h(50));
    heading("printer");
    auto* printerBox = new QWidget(content);
    setKind(printerBox, "transparent");
    // The printer rows have a layout of their own, so they can be cleared and rebuilt without
    // disturbing the rest of the column.
    m_printerRows = new QVBoxLayout(printerBox);
    m_printerRows->setContentsMargins(0, 0, 0, 0);
    m_printerRows->setSpacing(0);
    column->addWidget(printerBox);
    // Needs m_setting, m_printerChoices and m_printerRows, so it must stay below the lines that
    // set them.
    buildPrinterRows();
    column->addSpacing(h(100));

    // Actions.
    auto action = [&](const char* name, std::optional<QColor> colour, std::function<void()> onTap) {
        ButtonOptions look;
        look.color = colour;
        look.borderColor = colour;
        look.height = px(48);
        look.fontSize = dpText(16);
        look.fontWeight = QFont::DemiBold;
        look.margin = QMargins(px(16), 0, px(16), 0);
        look.action = std::move(onTap);
        auto* button = new Button(look, content);
        button->setObjectName(QString::fromLatin1(name));
        column->addWidget(button);
        // The order of the calls is the order in m_actions, and retranslate() finds buttons by
        // position: reload and deactivate must remain the last two.
        m_actions.append(button);
    };
    // This brand gets an extra heading and button, so m_actions holds three entries here and two
    // elsewhere.
    if (LocalStorage::deviceBrand() == QLatin1String("pax")) {
        m_deviceIp = new PortraitPosSettingPageListHeader(content);
        m_deviceIp->setObjectName(QStringLiteral("SettingDeviceIp"));
        column->addWidget(m_deviceIp);
        // Shown as the device offers it; setting an address has no action here.
        action("SettingSetStaticIp", std::nullopt, {});
    }
    column->addSpacing(h(100));
    action("SettingReloadPos", std::nullopt,
           [this] { run([this] { return reloadPos(); }, {}, {}, {.what = QStringLiteral("reload pos")}); });
    column->addSpacing(h(50));
    action("SettingDeactivate", kit::red,
           [this] { run([this] { return deactivate(); }, {}, {}, {.what = QStringLiteral("deactivate")}); });
    column->addSpacing(h(50));
    m_version = handpos::label(content, QStringLiteral("SettingVersion"), dpText(14), QFont::Normal, "hhMuted");
    m_version->setAlignment(Qt::AlignCenter);
    column->addWidget(m_version);
    column->addSpacing(h(50));
    column->addStretch(1);

    layout->addWidget(handpos::scrollArea(this, QStringLiteral("SettingScroll"), content), 1);
}

void PortraitPosSettingPage::buildPrinterRows()
{
    // takeAt() hands the layout item to the caller, hence the delete. The widget goes through
    // deleteLater() instead, so it outlives any of its own events still being handled.
    while (QLayoutItem* item = m_printerRows->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // Forgets the labels of the rows just dropped. The test reads a property of each label, which
    // works because deleteLater() has not destroyed them yet; leaving the entries in would make a
    // later retranslate() write to deleted labels.
    m_rowLabels.erase(std::remove_if(m_rowLabels.begin(), m_rowLabels.end(),
                                     [](const auto& entry) { return entry.first->property("printerRow").toBool(); }),
                      m_rowLabels.end());
    auto add = [this](QWidget* w) { m_printerRows->addWidget(w); };
    const QString type = printerTypeOf(m_setting);

    auto* types = new QComboBox;
    types->setObjectName(QStringLiteral("SettingPrinterType"));
    setKind(types, "hhDropdown");
    setTextSize(types, dpText(14));
    // Half the screen, capped at px(300): at a scale of one, a 400 wide screen gives 200 and an
    // 800 wide one gives 300.
    types->setFixedWidth(std::min(px(300), qRound(kit::screenSize().width() / 2)));
    const QList<std::pair<const char*, QString>> choices{{"localPrinter", HandposSetting::kPrinterTypeLocal},
                                                         {"printerByName", HandposSetting::kPrinterTypeByName},
                                                         {"printerByIp", HandposSetting::kPrinterTypeByIp}};
    for (const auto& [key, value] : choices) types->addItem(settingText(key), value);
    // The item data holds the stored value, so the match does not depend on the language. A stored
    // type that is not among the three gives -1, which leaves the box without a selection.
    types->setCurrentIndex(types->findData(type));
    // activated is sent for a user's choice and not for setCurrentIndex(), so building the box
    // saves nothing.
    connect(types, &QComboBox::activated, this, [this, types](int index) {
        const QString chosen = types->itemData(index).toString();
        // The snapshot must change before the rebuild, which picks its rows from m_setting and not
        // from storage.
        m_setting.printerType = chosen;
        saveSetting([chosen](HandposSetting& s) { s.printerType = chosen; });
        // Redrawn after the choice has closed its list.
        QTimer::singleShot(0, this, [this] {
            buildPrinterRows();
            // The rebuilt rows have labels without text until this runs.
            retranslate();
        });
    });
    add(row(QStringLiteral("SettingReceiptPrinter"), "receiptPrinter", types, true));

    // The type decides the rows. Local shows the type and the kitchen switch; by name adds the
    // printer name; by address adds the name, the address, the print-by-server switch and, while
    // that is off, the format switch.
    if (type != HandposSetting::kPrinterTypeLocal) {
        m_printerRows->addWidget(handpos::divider(this));
        auto* names = new QComboBox;
        names->setObjectName(QStringLiteral("SettingPrinterName"));
        setKind(names, "hhDropdown");
        setTextSize(names, dpText(14));
        names->setFixedWidth(std::min(px(300), qRound(kit::screenSize().width() / 2)));
        for (const PrinterChoice& c : m_printerChoices) names->addItem(c.name, c.id);
        const QString id = m_setting.printerId.value_or(QString());
        // With no stored printer nothing is selected, rather than the first entry. A stored id
        // that is no longer on offer also gives -1, and it stays stored until another is chosen.
        names->setCurrentIndex(id.isEmpty() ? -1 : names->findData(id));
        connect(names, &QComboBox::activated, this, [this, names](int index) {
            const QString chosen = names->itemData(index).toString();
            m_setting.printerId = chosen;
            saveSetting([chosen](HandposSetting& s) { s.printerId = chosen; });
        });
        add(row(QStringLiteral("SettingPrinterNameRow"), "printerName", names, true));
    }
    if (type == HandposSetting::kPrinterTypeByIp) {
        m_printerRows->addWidget(handpos::divider(this));
        auto* ip = new AddressEditor(
            QStringLiteral("SettingPrinterIp"), m_setting.printerIp.value_or(QString()),
            [this](const QString& value) {
                // Updates the snapshot as well, so a later rebuild, such as after the
                // print-by-server switch, shows the new address.
                m_setting.printerIp = value;
                saveSetting([value](HandposSetting& s) { s.printerIp = value; });
            },
            nullptr);
        add(row(QStringLiteral("SettingPrinterIpRow"), "printerIp", ip, true));
        m_printerRows->addWidget(handpos::divider(this));
        add(switchRow(
            QStringLiteral("SettingPrintByServer"), "printByServer", m_setting.printByServer,
            [this](bool on) {
                m_setting.printByServer = on;
                saveSetting([on](HandposSetting& s) { s.printByServer = on; });
                // Deferred to the event loop because the rebuild discards the very switch whose
                // signal is being handled.
                QTimer::singleShot(0, this, [this] {
                    buildPrinterRows();
                    retranslate();
                });
            },
            true));
        // Hiding the format switch does not reset it: the value stays stored and shows again when
        // print-by-server is turned off.
        if (!m_setting.printByServer) {
            m_printerRows->addWidget(handpos::divider(this));
            add(switchRow(
                QStringLiteral("SettingBoFormat"), "boFormat", m_setting.isBOPrinterFormat,
                [this](bool on) {
                    m_setting.isBOPrinterFormat = on;
                    saveSetting([on](HandposSetting& s) { s.isBOPrinterFormat = on; });
                },
                true));
        }
    }
    // Outside the type checks, so this row closes the section for every printer type.
    m_printerRows->addWidget(handpos::divider(this));
    add(switchRow(
        QStringLiteral("SettingPrintAfterKitchen"), "printAfterKitchen", m_setting.printCheckAfterSendToKitchen,
        [this](bool on) {
            m_setting.printCheckAfterSendToKitchen = on;
            saveSetting([on](HandposSetting& s) { s.printCheckAfterSendToKitchen = on; });
        },
        true));
}

void PortraitPosSettingPage::retranslate()
{
    for (auto* h : m_headings) h->setText(settingText(h->property("key").toString().toLatin1().constData()));
    for (const auto& [label, key] : m_rowLabels) label->setText(settingText(key.toLatin1().constData()));
    m_server->retranslate();
    // With three buttons first is 1, so entry 0 is the static address button; with two it is 0 and
    // that label is skipped.
    const qsizetype first = m_actions.size() - 2;  // a pax device's static-IP button comes before these
    if (first > 0) static_cast<Button*>(m_actions[0])->setLabel(settingText("setStaticIp"));
    static_cast<Button*>(m_actions[first])->setLabel(settingText("reload"));
    static_cast<Button*>(m_actions[first + 1])->setLabel(settingText("deactivate"));
    m_version->setText(settingText("version") + QCoreApplication::applicationVersion());
    if (m_deviceIp) m_deviceIp->setText(settingText("deviceIp") + LocalStorage::deviceIP());
}

void PortraitPosSettingPage::onBack()
{
    // A new server address: start again, loading the store from it.
    if (m_serverIp != m_serverIpAtOpen) {
        router().replaceAll(handposroute::kMain);
        return;
    }
    router().pop();
}

QCoro::Task<> PortraitPosSettingPage::reloadPos()
{
    overlays().showReloadPos();
    // The container, router and overlay host are fetched before the first co_await, so the steps
    // after it do not go through the page. The QPointer becomes null if the host is destroyed
    // meanwhile, which is tested before dismissing.
    ProviderContainer* c = &container();
    Router* r = &router();
    QPointer<OverlayHost> host = &overlays();
    try {
        // The task is kept in a named local so that it lives in the coroutine frame while it is
        // awaited.
        auto loading = c->notifier(dataServiceProvider)->getDataFromPos();
        co_await guarded(loading);
    } catch (const std::exception&) {
        // Reported by the data service; the start page fetches again.
    }
    // Has its own try block, so a failed data load does not skip the theme, and a failed theme
    // does not stop the sign-out and restart below.
    try {
        auto theming = c->notifier(posThemeServiceProvider)->refreshTheme();
        co_await guarded(theming);
    } catch (const std::exception&) {
    }
    // Signs the current staff member out before the start page opens, so the reloaded store begins
    // with nobody signed in.
    auto signingOut = c->notifier(staffServiceProvider)->setStaff(std::nullopt);
    co_await guarded(signingOut);
    if (host) host->dismiss();
    r->replaceAll(handposroute::kMain);
}

QCoro::Task<> PortraitPosSettingPage::deactivate()
{
    auto* dialog = new DeactivateTerminalDialog(context());
    auto asking = dialog->ask();
    const std::optional<bool> confirmed = co_await guarded(asking);
    // An empty answer and an explicit false both end here, before anything has been cleared.
    if (!confirmed || !*confirmed) co_return;
    // Only this device forgets its store; nothing is sent to any server.
    LocalStorage::setCompanyId(QString());
    LocalStorage::setBranchId(QString());
    LocalStorage::setBranch(std::nullopt);
    LocalStorage::setPrinterId(QString());
    // Replaces the whole stack, so there is no way back to a settings page that still shows the
    // forgotten store.
    router().replaceAll(handposroute::kMain);
}
