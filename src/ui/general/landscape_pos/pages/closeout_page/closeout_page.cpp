#include "ui/general/landscape_pos/pages/closeout_page/closeout_page.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "constants/order_status.h"
#include "local_storage/local_storage.h"
#include "models/orvo/data/data.h"
#include "models/orvo/store_snapshot.h"
#include "providers/close_out_report.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/cc_transaction_api/cc_transaction_api.h"
#include "services/http/api_service/order_api/order_api.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/orvo/external_order_service.h"
#include "services/orvo/printer_service.h"
#include "services/orvo/report_service.h"
#include "services/orvo/staff_service.h"
#include "ui/general/landscape_pos/widgets/pickers/time_picker.h"
#include "ui/general/landscape_pos/widgets/pos_main_content.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/report_colours.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shared_widgets/loading_widget.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_of.h"
#include "ui/shell/router.h"

namespace {

constexpr int kPassedGlyph = 0xF353;
constexpr int kOpenGlyph = 0xF329;

const QString kEod = QStringLiteral("eod");
const QString kShift = QStringLiteral("shift");
const QString kCurrentShift = QStringLiteral("currentShift");
const QString kCustom = QStringLiteral("custom");

QDateTime now()
{
    return Clock::current().now().toLocal().toQDateTime();
}
QDateTime todayAtMidnight()
{
    return QDateTime(now().date(), QTime(0, 0));
}

QLabel* closeoutPlain(const QString& text, QWidget* parent, double size, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    setTextSize(l, size, bold ? QFont::Bold : -1);
    return l;
}

void clear(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// The spinner's drop-down: stays until a tap anywhere closes it.
class TimeMenu : public OverlayOf<bool, AnchoredDropdown> {
public:
    TimeMenu(QWidget* field, QDateTime initial, std::function<void(QTime)> onSpin) : OverlayOf(field)
    {
        setObjectName(QStringLiteral("TimePeriodMenu"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = cardColumn({kit::r(8), kit::r(8), kit::r(8), kit::r(8)});
        auto* spinner = new ThreeSectionTimePicker(std::move(onSpin), kit::r(48), 1, initial, this);
        spinner->setObjectName(QStringLiteral("TimePeriodSpinner"));
        column->addWidget(spinner);
        setFixedWidth(std::max(field->width(), spinner->sizeHint().width() + kit::r(16)));
    }
};

}  // namespace

// ---- the time picker ----

_TimePeriodPicker::_TimePeriodPicker(QDateTime initialTime, std::function<void(QDateTime)> onChanged, QWidget* parent)
    : QWidget(parent),
      m_initial(initialTime),
      m_shown(initialTime),
      m_picked(initialTime),
      m_onChanged(std::move(onChanged))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    SimpleButton::Options look;
    look.fontSize = 24;
    look.fontWeight = QFont::DemiBold;
    look.foregroundColor = currentTheme().primary;
    look.height = kit::r(56);
    m_button = new SimpleButton(
        QString(), [this] { toggle(); }, look, this);
    m_button->setObjectName(QStringLiteral("TimePeriodPickerButton"));
    row->addWidget(m_button);
    redraw();
}

QString _TimePeriodPicker::shownText() const
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(m_shown.time(), QStringLiteral("h:mm AP"));
}

void _TimePeriodPicker::redraw()
{
    m_button->setText(shownText());
}

void _TimePeriodPicker::spin(QTime time)
{
    m_picked = QDateTime(m_initial.date(), QTime(time.hour(), time.minute()));
    m_shown = m_picked;
    redraw();
}

void _TimePeriodPicker::toggle()
{
    if (m_open) return;  // the open menu closes on the tap itself
    runFor(this, [this] { return openMenu(); });
}

QCoro::Task<> _TimePeriodPicker::openMenu()
{
    m_open = true;
    // The spinner reports the time it starts at: closing without spinning reports it again.
    m_picked = m_initial;
    m_shown = m_initial;
    redraw();
    auto* menu = new TimeMenu(m_button, m_initial, [this](QTime t) { spin(t); });
    auto asking = menu->ask();
    co_await guardedBy(this, asking);
    m_open = false;
    if (m_onChanged) m_onChanged(m_picked);
}

// ---- the employee chooser ----

CloseoutPageEmployee::CloseoutPageEmployee(const PageContext& context, std::optional<QString> staff, bool isEnabled,
                                           std::function<void(QString)> onChanged, QWidget* parent)
    : Page(context, parent), m_staff(std::move(staff)), m_enabled(isEnabled), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("CloseoutPageEmployee"));
    m_selected = container().notifier(staffServiceProvider)->currentStaff();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::r(8));
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    m_title = closeoutPlain(QString(), this, 22, true);
    head->addWidget(m_title);
    head->addStretch(1);
    if (m_enabled) {
        m_showAllLabel = closeoutPlain(QString(), this, 18);
        m_showAllBox = new QCheckBox(this);
        m_showAllBox->setObjectName(QStringLiteral("CloseoutShowAllEmployees"));
        connect(m_showAllBox, &QCheckBox::toggled, this, [this](bool on) { setShowAll(on); });
        head->addWidget(m_showAllLabel);
        head->addWidget(m_showAllBox);
    }
    column->addLayout(head);
    m_dropdown = new QComboBox(this);
    m_dropdown->setObjectName(QStringLiteral("CloseoutEmployeeDropdown"));
    m_dropdown->setMinimumHeight(kit::r(56));
    setTextSize(m_dropdown, 20);
    m_dropdown->setEnabled(m_enabled);
    connect(m_dropdown, &QComboBox::activated, this, [this](int index) { choose(index); });
    column->addWidget(m_dropdown);
    retranslate();
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("employee list")});
}

void CloseoutPageEmployee::retranslate()
{
    m_title->setText(text(QStringLiteral("closeoutPage.employee")));
    if (m_showAllLabel) m_showAllLabel->setText(text(QStringLiteral("closeoutPage.showAllEmployees")));
}

QCoro::Task<QList<Staff>> CloseoutPageEmployee::getStaff()
{
    if (m_showAll) {
        const auto data = storeData();
        co_return data ? data->staffs : QList<Staff>();
    }
    auto asking = container().notifier(staffServiceProvider)->getWorkingStaff();
    co_return co_await guarded(asking);
}

void CloseoutPageEmployee::setShowAll(bool on)
{
    if (m_showAll == on) return;
    m_showAll = on;
    if (m_showAllBox && m_showAllBox->isChecked() != on) m_showAllBox->setChecked(on);
    run([this] { return load(); }, {}, {}, {.what = QStringLiteral("employee list")});
}

QCoro::Task<> CloseoutPageEmployee::load()
{
    m_dropdown->clear();
    auto loading = getStaff();
    m_list = co_await guarded(loading);
    fill();
}

void CloseoutPageEmployee::fill()
{
    m_dropdown->clear();
    int shown = -1;
    for (int i = 0; i < m_list.size(); ++i) {
        m_dropdown->addItem(m_list[i].nickName);
        if (m_staff && m_list[i].nickName == *m_staff) {
            m_dropdown->setItemData(i, QColor(currentTheme().primaryLight), Qt::BackgroundRole);
        }
        if (shown < 0 && m_selected && m_list[i] == *m_selected) shown = i;
    }
    m_dropdown->setCurrentIndex(shown);
}

QStringList CloseoutPageEmployee::shownNames() const
{
    QStringList out;
    for (const Staff& s : m_list) out << s.nickName;
    return out;
}

void CloseoutPageEmployee::choose(int index)
{
    if (index < 0 || index >= m_list.size()) return;
    m_selected = m_list[index];
    m_staff = m_list[index].nickName;
    if (m_onChanged) m_onChanged(m_list[index].nickName);
}

// ---- the report images ----

class CloseoutReportPictures : public QWidget {
public:
    explicit CloseoutReportPictures(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void setPictures(const CloseoutPictures& pictures)
    {
        m_pictures.clear();
        for (const tillprint::ReceiptDrawing& picture : pictures)
            if (!picture.isNull()) m_pictures.append(picture);
        layOut();
    }

    void setWidth(int width)
    {
        if (width == m_width) return;
        m_width = width;
        layOut();
    }

    int heightAt(int width) const
    {
        int height = 0;
        for (const tillprint::ReceiptDrawing& picture : m_pictures) height += partHeight(picture, width);
        return height;
    }

protected:
    // Only the exposed strip is scaled, and a part is painted when it first comes into sight:
    // scrolling moves what is drawn and exposes a thin band.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), kit::white);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (qsizetype i = 0; i < m_pictures.size(); ++i) {
            const QRect area(0, m_tops[i], m_width, m_tops[i + 1] - m_tops[i]);
            const QRect exposed = area.intersected(event->rect());
            if (exposed.isEmpty()) continue;
            const QImage picture = m_pictures[i].picture();
            const double sx = double(picture.width()) / area.width(), sy = double(picture.height()) / area.height();
            const QRectF source((exposed.left() - area.left()) * sx, (exposed.top() - area.top()) * sy,
                                exposed.width() * sx, exposed.height() * sy);
            painter.drawImage(QRectF(exposed), picture, source);
        }
    }

private:
    static int partHeight(const tillprint::ReceiptDrawing& picture, int width)
    {
        return int(std::lround(double(picture.height()) * width / std::max(1, picture.width())));
    }

    // The tops of the parts at the current width, and the bottom of the last.
    void layOut()
    {
        m_tops = {0};
        for (const tillprint::ReceiptDrawing& picture : m_pictures)
            m_tops.append(m_tops.last() + partHeight(picture, m_width));
        setFixedSize(m_width, std::max(1, m_tops.last()));
        update();
    }

    QList<tillprint::ReceiptDrawing> m_pictures;
    QList<int> m_tops{0};
    int m_width = 1;
};

CloseoutReportView::CloseoutReportView(const PageContext& context, QWidget* parent) : Page(context, parent)
{
    setObjectName(QStringLiteral("CloseoutReportView"));
    setKind(this, "card");
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(kit::r(12), kit::r(12), kit::r(12), kit::r(12));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fillBackground(m_scroll->viewport(), kit::white);
    m_pictures = new CloseoutReportPictures(m_scroll);
    m_pictures->setObjectName(QStringLiteral("CloseoutReportImage"));
    m_scroll->setWidget(m_pictures);
    outer->addWidget(m_scroll);
    m_scroll->installEventFilter(this);
    watch(closeOutReportProvider, [this](const CloseoutPictures&) { redraw(); });
}

bool CloseoutReportView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll && event->type() == QEvent::Resize) fitWidth();
    return Page::eventFilter(watched, event);
}

// The width comes from the area, not its viewport: the viewport narrows once the vertical bar
// shows, and parts laid out before that would run under the bar, their right edge cut off.
void CloseoutReportView::fitWidth()
{
    const QRect area = m_scroll->contentsRect();
    int width = area.width();
    if (m_pictures->heightAt(width) > area.height()) width -= m_scroll->verticalScrollBar()->sizeHint().width();
    m_pictures->setWidth(std::max(1, width));
}

void CloseoutReportView::redraw()
{
    const CloseoutPictures& images = container().read(closeOutReportProvider);
    m_pictures->setPictures(images);
    fitWidth();
    m_count = int(images.size());
}

// ---- the checklist ----

CloseoutCheckListDialog::CloseoutCheckListDialog(const PageContext& context, bool isCcBatched,
                                                 bool areOnlineOrdersComplete, bool areAllOrdersClosed)
    : OverlayOf(context)
{
    setObjectName(QStringLiteral("CloseoutCheckListDialog"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = cardColumn({0, 0, 0, kit::r(24)}, kit::r(16));
    auto* header = closeoutPlain(text(QStringLiteral("closeoutPage.closeoutChecklist")), this, 24, true);
    header->setObjectName(QStringLiteral("CloseoutChecklistTitle"));
    header->setAlignment(Qt::AlignCenter);
    header->setMinimumHeight(kit::r(64));
    header->setAutoFillBackground(true);
    fillBackground(header, currentTheme().primary);
    setTextColour(header, kit::white);
    column->addWidget(header);
    struct Row {
        const char* label;
        bool passed;
        const char* route;
        const char* name;
    } rows[] = {{"closeoutPage.checklistAllOrders", areAllOrdersClosed, "/orders-overview", "AllOrders"},
                {"closeoutPage.checklistOnlineOrders", areOnlineOrdersComplete, "/online-order", "OnlineOrders"},
                {"closeoutPage.checklistBatch", isCcBatched, "/cc-transaction", "Batch"}};
    for (const Row& row : rows) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(kit::r(32), 0, kit::r(32), 0);
        line->addWidget(closeoutPlain(text(QString::fromLatin1(row.label)), this, 20), 1);
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("CloseoutChecklistIcon_") + QString::fromLatin1(row.name));
        icon->setProperty("passed", row.passed);
        icon->setPixmap(icons::korGlyph(row.passed ? kPassedGlyph : kOpenGlyph, kit::r(32),
                                        row.passed ? kit::checkGreen : kit::warningOrange));
        line->addWidget(icon);
        SimpleButton::Options look;
        look.fontSize = 20;
        look.isEnabled = !row.passed;
        look.foregroundColor = row.passed ? kit::grey500 : currentTheme().primary;
        look.width = kit::r(120);
        look.height = kit::r(48);
        const QString route = QString::fromLatin1(row.route);
        auto* view = new SimpleButton(
            text(QStringLiteral("closeoutPage.view")),
            [this, route] {
                answer({false, route});
            },
            look, this);
        view->setObjectName(QStringLiteral("CloseoutChecklistView_") + QString::fromLatin1(row.name));
        view->setEnabled(!row.passed);
        line->addWidget(view);
        column->addLayout(line);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kit::r(32), kit::r(8), kit::r(32), 0);
    buttons->setSpacing(kit::r(16));
    Button::Options cancel;
    cancel.label = QStringLiteral("Cancel");
    cancel.height = kit::r(56);
    cancel.fontSize = 20;
    cancel.color = kit::white;
    cancel.textColor = currentTheme().primary;
    cancel.action = [this] { answer({false, std::nullopt}); };
    auto* cancelButton = new Button(cancel, this);
    cancelButton->setObjectName(QStringLiteral("CloseoutChecklistCancel"));
    Button::Options go;
    go.label = QStringLiteral("Closeout");
    go.height = kit::r(56);
    go.fontSize = 20;
    go.action = [this] { answer({true, std::nullopt}); };
    auto* goButton = new Button(go, this);
    goButton->setObjectName(QStringLiteral("CloseoutChecklistCloseout"));
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(goButton, 1);
    column->addLayout(buttons);
}

QSize CloseoutCheckListDialog::sizeHint() const
{
    return sizeForWidth(kit::r(720));
}

// ---- the options ----

CloseoutActionView::CloseoutActionView(const PageContext& context, Staff signedInStaff, QWidget* parent)
    : Page(context, parent), m_signedIn(std::move(signedInStaff)), m_startTime(now()), m_endTime(now())
{
    setObjectName(QStringLiteral("CloseoutActionView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::r(16));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    setKind(inner, "transparent");
    m_options = new QVBoxLayout(inner);
    m_options->setContentsMargins(0, 0, 0, 0);
    m_options->setSpacing(kit::r(16));
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    Button::Options closeout;
    closeout.height = kit::r(72);
    closeout.fontSize = 24;
    closeout.action = [this] { run([this] { return _doCloseout(); }, {}, {}, {.what = QStringLiteral("closeout")}); };
    m_closeout = new Button(closeout, this);
    m_closeout->setObjectName(QStringLiteral("CloseoutButton"));
    column->addWidget(m_closeout);
    Button::Options print;
    print.height = kit::r(72);
    print.fontSize = 24;
    print.action = [this] {
        run(PrinterService::printCloseOut(CloseOutReport::lastReport()), {}, {},
            {.what = QStringLiteral("closeout print")});
    };
    m_print = new Button(print, this);
    m_print->setObjectName(QStringLiteral("CloseoutPrintButton"));
    column->addWidget(m_print);
    m_closeout->hide();
    m_print->hide();
    retranslate();
    run([this] { return _init(); }, {}, {}, {.what = QStringLiteral("closeout options")});
}

bool CloseoutActionView::_canCloseout() const
{
    const StaffType* type = m_signedIn.firstStaffType();
    return !(type && type->closeOutAccessOption.value_or(QString()) == QLatin1String("own"));
}

void CloseoutActionView::retranslate()
{
    m_closeout->setLabel(text(QStringLiteral("closeout")));
    m_print->setLabel(text(QStringLiteral("print")));
}

QCoro::Task<std::optional<Shift>> CloseoutActionView::shiftOf(std::optional<int> staffId)
{
    if (!staffId) co_return std::nullopt;
    auto asking = ApiService().staff().getShift(QString::number(*staffId));
    const ShiftLookup found = co_await guarded(asking);
    if (!found.shift || !found.shift->shift) co_return std::nullopt;
    co_return found.shift->shift;
}

QCoro::Task<> CloseoutActionView::_init()
{
    auto asking = shiftOf(m_signedIn.id);
    m_shift = co_await guarded(asking);
    m_reportType = _canCloseout() ? kEod : kShift;
    m_isAllTerminals = true;
    m_staff = m_signedIn.nickName;
    m_selectedShiftReportType = m_shift ? kCurrentShift : kCustom;
    m_startTime = m_shift && m_shift->start ? m_shift->start->toLocal().toQDateTime() : todayAtMidnight();
    m_endTime = m_shift ? now() : todayAtMidnight();
    if (m_reportType == kEod) {
        run([this] { return loadEod(); }, {}, {}, {.what = QStringLiteral("closeout report")});
        m_isCloseoutEnabled = true;
    } else {
        run([this] { return loadShift(); }, {}, {}, {.what = QStringLiteral("closeout report")});
    }
    m_initialised = true;
    m_closeout->show();
    m_print->show();
    rebuild();
}

QCoro::Task<> CloseoutActionView::loadEod()
{
    const bool all = m_isAllTerminals;
    auto asking = ReportService::getLastCloseoutTime();
    const DateTime last = co_await guarded(asking);
    auto report = container().notifier(closeOutReportProvider);
    std::optional<QString> terminal;
    if (!all) terminal = LocalStorage::terminalName();
    auto loading = report->getCloseout(last, Clock::current().now(), m_signedIn.nickName, std::nullopt, terminal);
    co_await guarded(loading);
}

QCoro::Task<> CloseoutActionView::loadShift()
{
    auto report = container().notifier(closeOutReportProvider);
    auto loading = report->getCloseout(DateTime::fromQDateTime(m_startTime), DateTime::fromQDateTime(m_endTime),
                                       m_signedIn.nickName, m_staff, std::nullopt);
    co_await guarded(loading);
}

void CloseoutActionView::_setReportType(const QString& type)
{
    m_reportType = type;
    if (type == kEod)
        _setIsAllTerminals(true);
    else {
        _setStaff(m_signedIn.nickName);
        rebuild();
    }
}

void CloseoutActionView::_setIsAllTerminals(bool all)
{
    m_isAllTerminals = all;
    m_isCloseoutEnabled = true;
    run([this] { return loadEod(); }, {}, {}, {.what = QStringLiteral("closeout report")});
    rebuild();
}

void CloseoutActionView::_setStaff(const QString& nickName)
{
    run([this, nickName] { return setStaff(nickName); }, {}, {}, {.what = QStringLiteral("employee shift")});
}

QCoro::Task<> CloseoutActionView::setStaff(QString nickName)
{
    m_staff = nickName;
    const auto snapshot = store();
    const auto found = snapshot ? snapshot->getStaffByNickName(nickName) : std::nullopt;
    if (!found) co_return;
    auto asking = shiftOf(found->id);
    m_shift = co_await guarded(asking);
    _setSelectedShiftReportType(m_shift ? kCurrentShift : kCustom);
}

void CloseoutActionView::_setSelectedShiftReportType(const QString& type)
{
    const bool same = type == m_selectedShiftReportType;
    m_selectedShiftReportType = type;
    if (type == kCurrentShift) {
        if (m_shift && m_shift->start) m_startTime = m_shift->start->toLocal().toQDateTime();
        m_endTime = m_shift && m_shift->end ? m_shift->end->toLocal().toQDateTime() : now();
    } else if (!same) {
        m_startTime = todayAtMidnight();
        m_endTime = todayAtMidnight();
    }
    run([this] { return loadShift(); }, {}, {}, {.what = QStringLiteral("closeout report")});
    rebuild();
}

void CloseoutActionView::_setStartTime(const QDateTime& time)
{
    m_startTime = time;
    run([this] { return loadShift(); }, {}, {}, {.what = QStringLiteral("closeout report")});
    rebuild();
}

void CloseoutActionView::_setEndTime(const QDateTime& time)
{
    m_endTime = time;
    run([this] { return loadShift(); }, {}, {}, {.what = QStringLiteral("closeout report")});
    rebuild();
}

QWidget* CloseoutActionView::segments(const QString& prefix, const QList<std::pair<QString, QString>>& labels,
                                      const QString& selected, std::function<void(const QString&)> onChoose)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const AppTheme& theme = currentTheme();
    for (const auto& [value, label] : labels) {
        const bool on = value == selected;
        SimpleButton::Options look;
        look.fontSize = 20;
        look.height = kit::r(56);
        look.borderColor = theme.primary;
        look.borderRadius = 4;
        look.backgroundColor = on ? theme.primary : kit::white;
        look.foregroundColor = on ? kit::white : theme.primary;
        auto* button = new SimpleButton(
            text(label), [onChoose, value] { onChoose(value); }, look, box);
        button->setObjectName(prefix + value);
        button->setProperty("selected", on);
        row->addWidget(button, 1);
    }
    return box;
}

QWidget* CloseoutActionView::_buildReportTypeWidget()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(closeoutPlain(text(QStringLiteral("closeoutPage.reportType")), box, 20, true));
    column->addWidget(
        segments(QStringLiteral("CloseoutReportType_"),
                 {{kShift, QStringLiteral("closeoutPage.shift")}, {kEod, QStringLiteral("closeoutPage.eod")}},
                 m_reportType, [this](const QString& v) { _setReportType(v); }));
    return box;
}

QWidget* CloseoutActionView::_buildEODWidget()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(closeoutPlain(text(QStringLiteral("closeoutPage.selectTerminal")), box, 20, true));
    column->addWidget(segments(QStringLiteral("CloseoutTerminal_"),
                               {{QStringLiteral("all"), QStringLiteral("closeoutPage.allTerminals")},
                                {QStringLiteral("this"), QStringLiteral("closeoutPage.thisTerminal")}},
                               m_isAllTerminals ? QStringLiteral("all") : QStringLiteral("this"),
                               [this](const QString& v) { _setIsAllTerminals(v == QLatin1String("all")); }));
    return box;
}

QWidget* CloseoutActionView::_buildDropdown()
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("CloseoutPeriodDropdown"));
    combo->setMinimumHeight(kit::r(56));
    setTextSize(combo, 20);
    const QStringList items{kCurrentShift, kCustom};
    for (const QString& item : items) combo->addItem(text(QStringLiteral("closeoutPage.") + item), item);
    combo->setCurrentIndex(int(items.indexOf(m_selectedShiftReportType)));
    connect(combo, &QComboBox::activated, this, [this, combo](int index) {
        const QString chosen = combo->itemData(index).toString();
        QMetaObject::invokeMethod(
            this, [this, chosen] { _setSelectedShiftReportType(chosen); }, Qt::QueuedConnection);
    });
    return combo;
}

QWidget* CloseoutActionView::_buildShiftWidget()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::r(12));
    column->addWidget(new CloseoutPageEmployee(
        context(), m_staff, _canCloseout(), [this](const QString& nick) { _setStaff(nick); }, box));
    column->addWidget(closeoutPlain(text(QStringLiteral("closeoutPage.timePeriod")), box, 20, true));
    if (m_shift) column->addWidget(_buildDropdown());
    if (m_selectedShiftReportType == kCustom) {
        auto* row = new QHBoxLayout;
        auto* start = new _TimePeriodPicker(
            m_startTime,
            [this](QDateTime t) {
                QMetaObject::invokeMethod(
                    this, [this, t] { _setStartTime(t); }, Qt::QueuedConnection);
            },
            box);
        start->setObjectName(QStringLiteral("CloseoutStartTime"));
        auto* end = new _TimePeriodPicker(
            m_endTime,
            [this](QDateTime t) {
                QMetaObject::invokeMethod(
                    this, [this, t] { _setEndTime(t); }, Qt::QueuedConnection);
            },
            box);
        end->setObjectName(QStringLiteral("CloseoutEndTime"));
        row->addWidget(start, 1);
        row->addWidget(closeoutPlain(QStringLiteral("-"), box, 24, true));
        row->addWidget(end, 1);
        column->addLayout(row);
    }
    return box;
}

void CloseoutActionView::rebuild()
{
    if (!m_initialised) return;
    clear(m_options);
    if (_canCloseout()) m_options->addWidget(_buildReportTypeWidget());
    m_options->addWidget(m_reportType == kEod ? _buildEODWidget() : _buildShiftWidget());
    m_options->addStretch(1);
    refreshButtons();
}

void CloseoutActionView::refreshButtons()
{
    m_closeout->setVisible(m_initialised && m_reportType != kShift && m_isAllTerminals);
    m_closeout->setEnabled(m_isCloseoutEnabled);
}

QCoro::Task<bool> CloseoutActionView::_areAllOnlineOrdersComplete()
{
    auto asking = ExternalOrderService::getOnlineOrders();
    const OnlineOrders orders = co_await guarded(asking);
    co_return orders.newOrders.isEmpty() && orders.inprogressOrders.isEmpty() && orders.readyOrders.isEmpty();
}

QCoro::Task<bool> CloseoutActionView::_areAllOrdersClosed()
{
    auto last = ReportService::getLastCloseoutTime();
    const DateTime from = co_await guarded(last);
    auto asking = OrderApi().getSimpleOrders(from, Clock::current().now());
    const QList<SimpleOrder> orders = co_await guarded(asking);
    for (const SimpleOrder& o : orders)
        if (orderStatusOf(o) == OrderStatus::Open) co_return false;
    co_return true;
}

QCoro::Task<bool> CloseoutActionView::_areCCTransactionsBatched()
{
    auto asking = ApiService().ccTransaction().getUnbatched();
    const QList<CcTransactionResponse> open = co_await guarded(asking);
    co_return open.isEmpty();
}

QCoro::Task<> CloseoutActionView::_doCloseout()
{
    // A second press while the checks run does nothing; the list then covers the screen, and
    // once it is confirmed the press is held again until the close-out's answer is in.
    std::optional<PressGuard::Hold> hold = m_press.take();
    if (!hold) co_return;
    auto online = _areAllOnlineOrdersComplete();
    const bool onlineDone = co_await guarded(online);
    auto orders = _areAllOrdersClosed();
    const bool ordersClosed = co_await guarded(orders);
    auto batched = _areCCTransactionsBatched();
    const bool ccBatched = co_await guarded(batched);
    auto* dialog = new CloseoutCheckListDialog(context(), ccBatched, onlineDone, ordersClosed);
    hold.reset();
    auto asking = dialog->ask();
    const std::optional<CheckListResult> result = co_await guarded(asking);
    if (!result) co_return;
    if (!result->confirmed) {
        if (result->route && !result->route->isEmpty()) router().push(*result->route);
        co_return;
    }
    hold = m_press.take();
    if (!hold) co_return;
    // The report printed is the one shown: taken before anything else can load another.
    const Json shown = CloseOutReport::lastReport();
    auto report = container().notifier(closeOutReportProvider);
    auto recording = report->doCloseOut();
    if (!co_await guarded(recording)) co_return;
    m_isCloseoutEnabled = false;
    refreshButtons();
    auto busy = overlays().holdBusy({std::nullopt, LoadingMask::Black, std::nullopt});
    auto printing = PrinterService::printCloseOut(shown);
    co_await guarded(printing);
    busy.release();
    const QString at = QLocale(QLocale::English).toString(now(), QStringLiteral("yyyy-MM-dd hh:mm AP"));
    SuccessfulAlert::show(context(), QStringLiteral("Close Out Complete\n") + at);
}

// ---- the page ----

CloseoutPage::CloseoutPage(const PageContext& context) : Page(context)
{
    setObjectName(QStringLiteral("CloseoutPage"));
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(w(24), h(24), w(24), h(24));
    row->setSpacing(w(24));
    const auto staff = container().notifier(staffServiceProvider)->currentStaff();
    m_action = new CloseoutActionView(context, staff.value_or(Staff{}), body);
    m_report = new CloseoutReportView(context, body);
    row->addWidget(m_action, 1);
    row->addWidget(m_report, 1);
    PosMainContent::Options frame;
    frame.body = body;
    frame.backgroundColor = kit::grey100;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new PosMainContent(context, frame, this));
}
