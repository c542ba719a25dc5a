/*
 * Collects a passcode from an on-screen keypad or a hardware keyboard and, in the staff gate,
 * turns it into a staff member who holds the required permissions. Both kinds of input end in
 * setEntered(), and enter calls the subclass's onEnter(): the prompt answers with the bare text,
 * the gate starts lookup(). The gate first runs checkCurrentStaffPermissions() once it is shown,
 * and that either closes it or reveals the entry. From there the gate ends through close(), with a
 * staff member for granted and with nothing for refused, or through the base class's close button.
 */
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "constants/enum_names.h"
#include "extensions/string_extension.h"
#include "models/orvo/data/data.h"
#include "services/http/api_service/api_service.h"
#include "services/http/api_service/staff_api/staff_api.h"
#include "services/orvo/staff_service.h"
#include "services/orvo/store_snapshot_provider.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/text_look.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/overlay_host.h"
#include "utils/log_service.h"
#include "utils/translator.h"

namespace {

constexpr int kCloseGlyph = 0xF2BA;
constexpr int kDialogWidth = 520;
// Compared with the scaled dialog width and not scaled itself, so a small screen can't shrink the
// dialog below it.
constexpr int kMinWidthPx = 280;
constexpr int kKeyGap = 30;

}  // namespace

// ---- keypad ----

PosStaffPasscodeKey::PosStaffPasscodeKey(QString label, int side, QWidget* parent)
    : QAbstractButton(parent), m_label(std::move(label)), m_side(side)
{
    // Named after the label, so the two special keys carry their words "clear" and "backspace"
    // here, not what is painted on them.
    setObjectName(QStringLiteral("PosPasscodeNumberButton_") + m_label);
    setFixedSize(side, side);
    // A tap leaves the keyboard focus where it was, and the entry's event filter goes by the
    // focused widget.
    setFocusPolicy(Qt::NoFocus);
}

void PosStaffPasscodeKey::paintEvent(QPaintEvent*)
{
    const AppTheme& theme = currentTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.primary, 1));
    p.setBrush(isDown() ? theme.primaryLight : kit::white);
    // The half-pixel inset puts the one-pixel outline on whole pixels and keeps its right and
    // bottom edges inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (m_label == QLatin1String("backspace")) {
        // The icon takes a third of the key and is centred: a key of 120 gets an icon of 40 at 40,
        // 40.
        const int side = m_side / 3;
        p.drawPixmap(QRect((m_side - side) / 2, (m_side - side) / 2, side, side),
                     icons::tinted(QStringLiteral("icons/backspace_outlined.svg"), side, theme.primaryDark));
        return;
    }
    // QFont refuses a pixel size of 0 or less, hence the floor of 1.
    QFont font = p.font();
    font.setPixelSize(std::max(1, qRound(kit::spf(32))));
    font.setWeight(QFont::Medium);
    p.setFont(font);
    p.setPen(theme.primaryDark);
    p.drawText(rect(), Qt::AlignCenter, m_label == QLatin1String("clear") ? QStringLiteral("C") : m_label);
}

// These strings are both the labels and the values handed to onKey. "clear" and "backspace" must
// match the words that pressKey() and the key's paintEvent() compare with.
QList<QStringList> PosStaffPasscodeKeyboard::rows()
{
    return {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"clear", "0", "backspace"}};
}

PosStaffPasscodeKeyboard::PosStaffPasscodeKeyboard(int width, std::function<void(const QString&)> onKey,
                                                   QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PosStaffPasscodeKeyboard"));
    const int gap = kit::r(kKeyGap);
    // Three keys and two gaps fill the width: 360 with a gap of 30 gives (360 - 60) / 3 = 100.
    const int side = (width - 2 * gap) / 3;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(gap);
    const auto keys = rows();
    for (int row = 0; row < keys.size(); ++row) {
        for (int column = 0; column < keys[row].size(); ++column) {
            auto* key = new PosStaffPasscodeKey(keys[row][column], side, this);
            connect(key, &QAbstractButton::clicked, this, [onKey, label = key->label()] { onKey(label); });
            grid->addWidget(key, row, column);
        }
    }
    setFixedWidth(width);
}

// ---- entry screen ----

PosPasscodeEntry::PosPasscodeEntry(const PageContext& context, QList<StaffPermission> permissions)
    : Overlay(context), m_permissions(std::move(permissions))
{
    setDismissible(true);
    // Nothing is drawn until the entry is offered (the signed-in check may close it first).
    setBarrierColor(kit::transparent);
    const int width = std::max(kMinWidthPx, kit::r(kDialogWidth));
    const int fieldWidth = width - kit::r(160);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("PosPasscodeBody"));
    setKind(m_body, "passcodeBody");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);

    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, kit::r(30));
    column->setSpacing(kit::r(16));

    auto* header = new QWidget(m_body);
    header->setObjectName(QStringLiteral("PosPasscodeHeader"));
    setKind(header, "passcodeHeader");
    header->setFixedHeight(kit::r(100));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(kit::r(20), 0, kit::r(20), 0);
    auto* title = new QLabel(header);
    title->setObjectName(QStringLiteral("PosPasscodeTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignCenter);
    setTextSize(title, 30, QFont::DemiBold);
    // Closing here finishes the overlay without an answer.
    auto* close = new GlyphButton(
        kCloseGlyph, kit::r(36), [this] { finish(); }, header);
    close->setObjectName(QStringLiteral("PosPasscodeCloseButton"));
    close->setFixedSize(kit::r(48), kit::r(48));
    // As wide as the close button on the other side, so the title is centred across the whole
    // header.
    headerRow->addSpacing(kit::r(48));
    headerRow->addWidget(title, 1);
    headerRow->addWidget(close);
    column->addWidget(header);

    m_context = new QLabel(m_body);
    m_context->setObjectName(QStringLiteral("PosPasscodeContext"));
    m_context->setTextFormat(Qt::PlainText);
    m_context->setAlignment(Qt::AlignCenter);
    setTextSize(m_context, 20);
    m_context->setWordWrap(true);
    m_context->setContentsMargins(kit::r(24), 0, kit::r(24), 0);
    m_context->hide();
    column->addWidget(m_context);

    m_permissionsLabel = new QLabel(permissionsLine(m_permissions), m_body);
    m_permissionsLabel->setObjectName(QStringLiteral("PosPasscodePermissions"));
    m_permissionsLabel->setTextFormat(Qt::PlainText);
    m_permissionsLabel->setAlignment(Qt::AlignCenter);
    setTextSize(m_permissionsLabel, 20);
    m_permissionsLabel->setWordWrap(true);
    column->addWidget(m_permissionsLabel);

    m_field = new QLineEdit(m_body);
    m_field->setObjectName(QStringLiteral("PosPasscodeField"));
    setKind(m_field, "passcodeField");
    setTextSize(m_field, 30);
    // Read-only and without focus, the field only displays. Hardware keys arrive through the event
    // filter, so a keystroke isn't entered twice.
    m_field->setReadOnly(true);
    m_field->setEchoMode(QLineEdit::Password);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setFixedSize(fieldWidth, kit::r(70));
    column->addWidget(m_field, 0, Qt::AlignHCenter);

    column->addWidget(new PosStaffPasscodeKeyboard(
                          fieldWidth, [this](const QString& key) { pressKey(key); }, m_body),
                      0, Qt::AlignHCenter);

    ButtonOptions enter;
    enter.width = fieldWidth;
    enter.height = kit::r(80);
    enter.fontSize = 28;
    // onEnter() is looked up at the press, by which time the subclass is in place. The button's
    // label comes from retranslate().
    enter.action = [this] { onEnter(); };
    auto* enterButton = new Button(enter, m_body);
    enterButton->setObjectName(QStringLiteral("PosPasscodeEnterButton"));
    m_enter = enterButton;
    column->addWidget(enterButton, 0, Qt::AlignHCenter);

    m_body->hide();
    // Installed on the application because the key events go to whichever widget has the focus,
    // not to this overlay.
    qApp->installEventFilter(this);
}

PosPasscodeEntry::~PosPasscodeEntry()
{
    qApp->removeEventFilter(this);
}

QSize PosPasscodeEntry::sizeHint() const
{
    // While the signed-in check runs the overlay takes a single pixel; showEntry() then gives it
    // its real size.
    if (!m_entryShown) return {1, 1};
    return sizeForWidth(std::max(kMinWidthPx, kit::r(kDialogWidth)));
}

// Gives the names in brackets, parted by commas, or an empty string without brackets when no
// permission is asked for.
QString PosPasscodeEntry::permissionsLine(const QList<StaffPermission>& permissions)
{
    if (permissions.isEmpty()) return {};
    QStringList names;
    // A language's own word for a permission where its table has one; else its name in words.
    for (StaffPermission p : permissions) {
        const QString name = enumName(p);
        const QString key = QStringLiteral("StaffPermission.") + name;
        const QString own = Translator::tr(key);
        // tr() giving back the key itself is taken as a missing translation.
        names << (own != key ? own : StringExtension::unCamelCase(name));
    }
    return QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The one place that writes the text, so m_text and the field stay in step.
void PosPasscodeEntry::setEntered(QString text)
{
    m_text = std::move(text);
    m_field->setText(m_text);
}

// Any label other than the two words is appended as it is. After "12", "3" gives "123" and
// "backspace" gives "12" again; on an empty entry "backspace" changes nothing.
void PosPasscodeEntry::pressKey(const QString& label)
{
    if (label == QLatin1String("clear"))
        setEntered({});
    else if (label == QLatin1String("backspace"))
        setEntered(m_text.left(std::max<qsizetype>(0, m_text.size() - 1)));
    else
        setEntered(m_text + label);
}

// Title text, header look and colours all depend on the mode, so both the texts and the theme are
// applied again. It may be called before showEntry(), as the body is still hidden then.
void PosPasscodeEntry::setSupervisorMode(bool on)
{
    m_supervisorMode = on;
    m_context->setVisible(on);
    retranslate();
    applyTheme(theme());
}

// Only the first call has an effect. From here on sizeHint() reports the full size and the event
// filter accepts keys.
void PosPasscodeEntry::showEntry()
{
    if (m_entryShown) return;
    m_entryShown = true;
    setBarrierColor(kit::black54);
    m_body->show();
    updateGeometry();
    // The host lays overlays out on resize; a new hint needs a new geometry.
    if (parentWidget()) {
        // Cut down to the parent first, so the centred position can't be negative: a hint of 520
        // by 700 in 1280 by 800 lands at 380, 50.
        const QSize hint = sizeHint().boundedTo(parentWidget()->size());
        setGeometry(
            QRect(QPoint((parentWidget()->width() - hint.width()) / 2, (parentWidget()->height() - hint.height()) / 2),
                  hint));
        parentWidget()->update();
    }
}

void PosPasscodeEntry::retranslate()
{
    if (auto* title = findChild<QLabel*>(QStringLiteral("PosPasscodeTitle")))
        title->setText(text(m_supervisorMode ? QStringLiteral("supervisorPin") : QStringLiteral("passcode")));
    m_context->setText(text(QStringLiteral("supervisorContext")));
    if (m_permissionsLabel) m_permissionsLabel->setText(permissionsLine(m_permissions));
    if (auto* enter = qobject_cast<Button*>(m_enter)) enter->setLabel(text(QStringLiteral("enter")));
}

void PosPasscodeEntry::applyTheme(const AppTheme& theme)
{
    // The header's look changes with the mode, so the title and the close glyph change colour
    // along with it.
    const QColor titleColor = m_supervisorMode ? kit::white : theme.primaryDark;
    if (auto* close = findChild<GlyphButton*>(QStringLiteral("PosPasscodeCloseButton"))) close->setColor(titleColor);
    if (auto* header = findChild<QWidget*>(QStringLiteral("PosPasscodeHeader")))
        setLookState(header, m_supervisorMode ? "supervisor" : "");
    if (auto* title = findChild<QLabel*>(QStringLiteral("PosPasscodeTitle"))) setTextLook(title, titleColor);
    setTextLook(m_context, theme.primaryDark);
    setTextLook(m_permissionsLabel, theme.primaryDark);
}

bool PosPasscodeEntry::eventFilter(QObject* watched, QEvent* event)
{
    // A hardware keyboard types into the entry too. Key events travel up the widget tree, so
    // only the first receiver (the focused widget) counts; the event is never taken.
    if (event->type() != QEvent::KeyPress || !m_entryShown || isFinished()) return false;
    QWidget* first = QApplication::focusWidget();
    // With no focused widget the window is the receiver that counts. Without this test a key
    // passed up from child to parent would be entered once per level.
    if (watched != (first ? static_cast<QObject*>(first) : static_cast<QObject*>(window()))) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Backspace and return carry text too, but as control characters. isPrint() turns those down,
    // so they reach the key tests below.
    if (!typed.isEmpty() && typed.front().isPrint())
        setEntered(m_text + typed);
    else if (key->key() == Qt::Key_Backspace)
        pressKey(QStringLiteral("backspace"));
    else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        onEnter();
    return false;
}

// ---- the prompt ----

PasscodePrompt::PasscodePrompt(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("PasscodePrompt"));
    // There is no check to wait for, so the entry is visible from the start.
    showEntry();
}

void PasscodePrompt::onEnter()
{
    // Hands back the text as typed, even when empty; no staff lookup takes place here.
    answer(entered());
}

// ---- the gate ----

PosStaffPasscode::PosStaffPasscode(const PageContext& context, Options options)
    : OverlayOf(context, options.permissions), m_options(std::move(options))
{
    // The base class has read options.permissions before the member initialiser moves the options
    // away, because bases are built first.
    setObjectName(QStringLiteral("PosStaffPasscode"));
}

void PosStaffPasscode::showEvent(QShowEvent* event)
{
    PosPasscodeEntry::showEvent(event);
    // From the event loop, once the host has placed the gate: the check may close it at once.
    if (m_checkStarted) return;
    // A show event can come again, after a hide for instance; the flag keeps the check to one run.
    m_checkStarted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            run([this] { return checkCurrentStaffPermissions(); }, {}, {},
                {.what = QStringLiteral("staff passcode check")});
        },
        Qt::QueuedConnection);
}

// Gives the staff member the gate closed with, or nothing when it closed without one. Without an
// overlay host there is no place for the gate, and the result is also nothing.
QCoro::Task<std::optional<Staff>> PosStaffPasscode::ask(PageContext context, Options options, bool dismissible)
{
    if (!context.overlays) co_return std::nullopt;
    auto* gate = new PosStaffPasscode(context, std::move(options));
    // Replaces the value the entry's constructor has set.
    gate->setDismissible(dismissible);
    auto shown = gate->ask();
    const auto result = co_await shown;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return result;
}

// Reduces the gate's result to yes or no. A closed gate, a refusal and a missing overlay host all
// give false.
QCoro::Task<bool> PosStaffPasscode::checkPermission(PageContext context, QList<StaffPermission> permissions,
                                                    bool checkCurrentStaff)
{
    Options options;
    options.permissions = std::move(permissions);
    options.checkCurrentStaff = checkCurrentStaff;
    auto asking = ask(context, std::move(options));
    const std::optional<Staff> staff =
        co_await asking;  // unguarded: not a member; a static helper; touches only what it awaited
    co_return staff.has_value();
}

// Always tries the signed-in staff member first. The callback runs on a grant alone; a refusal
// ends here without a call, and an empty callback is allowed.
QCoro::Task<> PosStaffPasscode::checkPermissionWithCallback(PageContext context, QList<StaffPermission> permissions,
                                                            std::function<void()> callback)
{
    auto asking = checkPermission(context, std::move(permissions), true);
    const bool granted = co_await asking;  // unguarded: not a member; a static helper; touches only what it awaited
    if (granted && callback) callback();
}

// Every listed permission has to be held, and the payment type as well when one is given. With
// neither asked for, the result is true.
bool PosStaffPasscode::checkPermissionsByStaff(const std::optional<Staff>& staff) const
{
    for (StaffPermission permission : m_options.permissions)
        if (!StaffService::hasPermission(staff, permission)) return false;
    if (m_options.paymentTypeId)
        return container().notifier(staffServiceProvider)->hasPaymentPermission(staff, *m_options.paymentTypeId);
    return true;
}

void PosStaffPasscode::close(std::optional<Staff> staff)
{
    // An enter press may still be waiting in the debouncer; dropped here, it can't start a lookup
    // on a closed gate.
    Debouncer::cancel(kDebounceTag);
    if (staff)
        answer(*staff);
    else
        finish();
}

// Has three outcomes: the signed-in member passes and the gate closes with them, skipPopup closes
// it with nothing, or the entry is revealed. The entry turns to supervisor mode when someone is
// signed in but lacks a permission.
QCoro::Task<> PosStaffPasscode::checkCurrentStaffPermissions()
{
    bool passed = false;
    std::optional<Staff> current;
    if (m_options.checkCurrentStaff) {
        auto service = container().notifier(staffServiceProvider);
        auto pending = service->future();
        // Waits for the service's own future, so that the current staff member is read after it
        // has completed.
        co_await guarded(pending);
        current = container().notifier(staffServiceProvider)->currentStaff();
        if (current) {
            passed = checkPermissionsByStaff(current);
            if (!passed) setSupervisorMode(true);
        }
    }
    // With skipPopup the entry is not shown, whatever the check gave. If checkCurrentStaff is off
    // as well, the gate closes with nothing.
    if (m_options.skipPopup || passed) {
        close(passed ? current : std::nullopt);
        co_return;
    }
    showEntry();
}

void PosStaffPasscode::onEnter()
{
    // The same tag is used by close() to cancel. The lookup reads the entry when it runs, not when
    // enter was pressed.
    Debouncer::run(kDebounceTag, kDebounceMs, this, [this] {
        run([this] { return lookup(); }, {}, {}, {.what = QStringLiteral("staff passcode lookup")});
    });
}

QCoro::Task<> PosStaffPasscode::lookup()
{
    // The gate may have finished between the press and this run.
    if (isFinished()) co_return;
    const auto data = storeData();
    // An empty entry matches nobody (Staff::findByPin), nor does a passcode two members share.
    const Staff* found = data ? Staff::findByPin(data->staffs, entered()) : nullptr;
    // Missing store data ends here too. The entry is emptied and the gate stays open for another
    // try.
    if (!found) {
        LogService::info(QStringLiteral("Staff passcode: an entry matched no single staff member"));
        setEntered({});
        co_return;
    }
    // A copy, so that the steps after the awaits don't lean on a pointer into the store data.
    const Staff staff = *found;
    // Taken while the gate is open, because the alerts below are shown after it has closed.
    const PageContext opener = context();

    // Asks the server only when a permission is required and the member is marked as having to
    // clock in; an absent mark counts as no.
    if (!m_options.permissions.isEmpty() && staff.isNeedClockIn.value_or(false)) {
        auto asking = ApiService().staff().isStaffClockedIn(QString::number(staff.id.value_or(0)));
        const bool onShift = co_await guarded(asking);
        if (!onShift) {
            // The gate closes before the alert opens, so the alert doesn't stand over it.
            close(std::nullopt);
            FailedAlert::show(opener, text(QStringLiteral("noShiftInProgress")));
            co_return;
        }
    }

    auto service = container().notifier(staffServiceProvider);
    // Read after the clock-in request, so a change of the signed-in member during the wait is
    // taken into account.
    const std::optional<Staff> current = service->currentStaff();
    if (!current) {
        // With nobody signed in, the member found is set as the current one before the permissions
        // are checked. If that check fails, the gate stays open in supervisor mode for someone
        // else's passcode.
        if (!m_options.permissions.isEmpty() || m_options.paymentTypeId) {
            auto signingIn = service->setStaff(staff);
            co_await guarded(signingIn);
        }
        if (!checkPermissionsByStaff(staff)) {
            setEntered({});
            setSupervisorMode(true);
            co_return;
        }
        close(staff);
        co_return;
    }

    // With someone already signed in, a member who lacks a permission ends the gate with a notice;
    // there is no second try as in the branch above.
    if (!checkPermissionsByStaff(staff)) {
        close(std::nullopt);
        InfoAlert::show(opener, text(QStringLiteral("noPermission")));
        co_return;
    }
    // Records who approved the step, for whom and for which permissions. A missing name is left
    // blank, and a missing id is written as null.
    if (supervisorMode()) {
        auto who = [](const Staff& s) {
            return s.firstName.value_or(QString()) + QLatin1Char(' ') + s.lastName.value_or(QString()) +
                   QStringLiteral(", id - ") + (s.id ? QString::number(*s.id) : QStringLiteral("null")) +
                   QStringLiteral(", ");
        };
        QString line = QStringLiteral("Supervisor - ") + who(staff) + QStringLiteral("Current staff - ") +
                       who(*current) + QStringLiteral("Required permission:");
        for (StaffPermission p : m_options.permissions) line += QLatin1Char(' ') + enumName(p);
        LogService::info(line);
    }
    close(staff);
}
