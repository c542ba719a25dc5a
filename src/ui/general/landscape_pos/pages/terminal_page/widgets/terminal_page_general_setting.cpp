/*
 * Draws the general settings tab and the sound picker in its notification section. Each section is
 * built from one slice of the settings; an edit copies the current slice, changes one field and
 * hands it to the notifier, and the listener redraws the sections whose slice differs from the
 * last one drawn. The picker keeps two values apart: the saved sound, which its field shows, and
 * the selection made in its open list. A pick changes the selection, plays a preview and replaces
 * the list, while a save reports the selection through a callback. Two pointers to the list tell a
 * close by the picker from one that came from outside.
 */
#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "local_storage/local_storage.h"
#include "platform/run_for.h"
#include "providers/event_sounds.h"
#include "providers/pos_terminal_settings.h"
#include "providers/sound_player.h"
#include "services/orvo/log_service.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_controls.h"
#include "ui/general/landscape_pos/pages/terminal_page/widgets/terminal_page_tabs.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/overlay_of.h"

namespace {

// When empty, previews use the media player; otherwise this makes the player for each preview.
TerminalPageSoundPicker::PlayerFactory g_playerFactory;

QString generalKey(const char* k)
{
    return QString::fromLatin1(k);
}

// The list of sounds under the field, with its save button; a tap outside closes it.
class SoundList : public OverlayOf<void, AnchoredDropdown> {
public:
    // Reads the picker's selection and save state once, while building. Nothing here updates the
    // rows later, so the picker replaces the whole list after a pick.
    SoundList(QWidget* field, TerminalPageSoundPicker* picker) : OverlayOf(field), m_picker(picker)
    {
        setObjectName(QStringLiteral("TerminalPageSoundPickerList"));
        auto* column = cardColumn({0, 0, 0, qRound(kit::hf(10))}, 0);
        for (const QString& file : TerminalPageSoundPicker::files()) {
            SimpleButtonOptions look;
            look.fontSize = 20;
            look.height = terminalpage::rowHeight();
            look.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
            look.padding = QMargins(qRound(kit::wf(14)), 0, 0, 0);
            look.foregroundColor = kit::black87;
            // The mark follows the selection, not the saved value, so a sound picked but not yet
            // saved is already the bold one.
            const bool chosen = picker->selection() == file;
            look.fontWeight = chosen ? QFont::Bold : QFont::Normal;
            look.backgroundColor = chosen ? currentTheme().primaryLight : kit::white;
            auto* row = new SimpleButton(
                TerminalPageSoundPicker::displayNameFor(file),
                [this, file] {
                    // The list holds the picker through a QPointer, so a press after the picker is
                    // gone does nothing.
                    if (m_picker) m_picker->pick(file);
                },
                look, this);
            row->setObjectName(QStringLiteral("TerminalPageSound_") + file);
            column->addWidget(row);
        }
        SimpleButtonOptions save;
        save.backgroundColor = currentTheme().primary;
        save.foregroundColor = kit::white;
        save.borderColor = currentTheme().primary;
        save.borderRadius = kit::rf(6);
        save.fontSize = 20;
        save.height = terminalpage::rowHeight();
        save.isEnabled = picker->saveEnabled();
        auto* button = new SimpleButton(
            Page::text(QStringLiteral("save")),
            [this] {
                if (m_picker) m_picker->save();
            },
            save, this);
        button->setObjectName(QStringLiteral("TerminalPageSoundSave"));
        button->setEnabled(picker->saveEnabled());
        // Disabling stops the press; the fade makes that visible. No fade is removed later,
        // because a change of state comes with a new list.
        if (!picker->saveEnabled()) {
            auto* fade = new QGraphicsOpacityEffect(button);
            fade->setOpacity(0.4);
            button->setGraphicsEffect(fade);
        }
        auto* holder = new QHBoxLayout;
        holder->setContentsMargins(qRound(kit::wf(14)), qRound(kit::hf(10)), qRound(kit::wf(14)), 0);
        holder->addWidget(button);
        column->addLayout(holder);
    }
    // Shows at most 35% of the screen height in sound rows, then adds one row for the save button
    // and a scaled 30 for margins. With a screen height of 1000, rows of 50 and ten sounds, the
    // rows need 500 but get 350, and the save row brings that to 400 before the margins.
    QSize sizeHint() const override
    {
        const int most = qRound(kit::screenSize().height() * 0.35);
        const int rows = terminalpage::rowHeight() * int(TerminalPageSoundPicker::files().size());
        // The list is as wide as its field. The standard box width serves when the field is gone.
        return {field() ? field()->width() : terminalpage::boxWidth(),
                std::min(most, rows) + terminalpage::rowHeight() + qRound(kit::hf(30))};
    }

private:
    QPointer<TerminalPageSoundPicker> m_picker;
};

}  // namespace

// ---- sound picker ----

const QStringList& TerminalPageSoundPicker::files()
{
    return EventSounds::onlineOrderSounds();
}

void TerminalPageSoundPicker::setPlayerFactoryForTesting(PlayerFactory factory)
{
    g_playerFactory = std::move(factory);
}

// Maps a file that isn't in the list to the first one, so the selection is always a sound that can
// be shown as chosen. The list of files must not be empty, since first() needs an element.
QString TerminalPageSoundPicker::known(const QString& file)
{
    return files().contains(file) ? file : files().first();
}

// Sounds are named by their place in the list, counted from 1: the third file fills {index} with
// 3. An unknown file gets 1, which agrees with known() choosing the first file.
QString TerminalPageSoundPicker::displayNameFor(const QString& file)
{
    const qsizetype at = files().indexOf(file);
    const int index = at < 0 ? 1 : int(at) + 1;
    return text(QStringLiteral("pos.terminalSettingPage.generalSetting.notification.onlineOrderSoundName"))
        .replace(QStringLiteral("{index}"), QString::number(index));
}

TerminalPageSoundPicker::TerminalPageSoundPicker(const PageContext& context, QString title, QString value,
                                                 std::function<void(const QString&)> onChanged, QWidget* parent)
    : Page(context, parent), m_title(std::move(title)), m_value(std::move(value)), m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("TerminalPageSoundPicker"));
    // The selection is a known file from the start, while the value keeps what was stored, even if
    // that file is no longer in the list.
    m_selection = known(m_value);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(w(20), h(8), w(20), h(8));
    row->setSpacing(w(16));
    auto* label = new QLabel(m_title, this);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(terminalpage::titleWidth());
    setTextSize(label, 20);
    row->addWidget(label);
    row->addStretch(1);
    // Being local to the constructor, this class can reach the picker's private members. It can't
    // have signals of its own, so it relies on the clicked signal of QAbstractButton. The picker
    // is its parent and outlives it, so a plain pointer is enough.
    class Field : public QAbstractButton {
    public:
        explicit Field(TerminalPageSoundPicker* picker) : QAbstractButton(picker), m_picker(picker)
        {
            setObjectName(QStringLiteral("TerminalPageSoundPickerField"));
            setFixedSize(terminalpage::boxWidth(), terminalpage::rowHeight());
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(currentTheme().primary, 1));
            p.setBrush(currentTheme().primaryLight);
            const double radius = kit::rf(6);
            // The half-pixel inset puts the one-pixel border on whole pixels and keeps it inside
            // the widget.
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
            QFont f = font();
            // Qt needs a pixel size above zero, which a very small scale could otherwise round
            // down to.
            f.setPixelSize(std::max(1, qRound(kit::spf(20))));
            p.setFont(f);
            p.setPen(kit::black);
            const int arrow = qRound(kit::rf(32));
            const QRect area = rect().adjusted(qRound(kit::wf(14)), 0, -qRound(kit::wf(14)), 0);
            // The text area ends before the arrow, so a long name can't be aligned over it.
            p.drawText(area.adjusted(0, 0, -arrow, 0), Qt::AlignLeft | Qt::AlignVCenter, m_picker->shownText());
            // Up while the list is open.
            p.save();
            // The origin moves to the middle of the arrow, so that the half turn spins it in
            // place. The pixmap is then drawn from minus half its size to stay centred there.
            p.translate(area.right() - arrow / 2, area.center().y());
            if (m_picker->isOpen()) p.rotate(180);
            p.drawPixmap(-arrow / 2, -arrow / 2,
                         icons::tinted(QStringLiteral("icons/arrow_drop_down.svg"), arrow, kit::grey700));
            p.restore();
        }

    private:
        TerminalPageSoundPicker* m_picker;
    };
    m_field = new Field(this);
    connect(m_field, &QAbstractButton::clicked, this, [this] { toggle(); });
    row->addWidget(m_field);
}

TerminalPageSoundPicker::~TerminalPageSoundPicker()
{
    // A list still open is finished with the picker it belongs to.
    if (m_list) m_list->finish();
}

QString TerminalPageSoundPicker::shownText() const
{
    return displayNameFor(m_value);
}

// Takes a new saved value and drops an unsaved selection in its favour. An open list isn't rebuilt
// here.
void TerminalPageSoundPicker::setValue(const QString& value)
{
    m_value = value;
    m_selection = known(value);
    m_field->update();
}

void TerminalPageSoundPicker::toggle()
{
    // Closing through the field counts as giving up, so the selection goes back to the saved
    // sound.
    if (m_list)
        closeDropdown(true);
    else
        openDropdown();
}

void TerminalPageSoundPicker::openDropdown()
{
    // Keeps a second list from opening. A caller that replaces the list must clear m_list first.
    if (m_list) return;
    auto* list = new SoundList(m_field, this);
    m_list = list;
    // Remembers which list is the current one until the picker itself closes or replaces it. The
    // coroutine below compares against this to learn who ended its list.
    m_shownList = list;
    m_field->update();
    // The coroutine below captures nothing and takes its data as parameters. Parameters are copied
    // into its frame, while captures would go with the lambda when this method returns.
    QPointer<TerminalPageSoundPicker> self(this);
    // A tap outside closes the list with the selection put back.
    auto closing = [](QPointer<TerminalPageSoundPicker> picker, SoundList* shown) -> QCoro::Task<> {
        // Only the address is used after the wait, for the comparison; the list itself is not
        // touched again.
        const Overlay* mine = shown;
        auto asking = shown->ask();
        co_await asking;  // unguarded: through a pointer; only the picker's pointer is touched, and it is checked
        // Still the picker's list: it was closed from outside (a pick or save moves on first).
        if (picker && picker->m_shownList == mine) picker->closeDropdown(true);
    };
    runFor(this, closing(self, list), {}, {}, {.what = QStringLiteral("sound list")});
}

void TerminalPageSoundPicker::closeDropdown(bool revertSelection)
{
    // Cleared before the list is finished, so that the coroutine waiting on that list finds no
    // match and doesn't close a second time.
    m_shownList = nullptr;
    if (m_list) {
        Overlay* list = m_list;
        // The member is emptied before finish(), so code that runs because of it already sees the
        // picker as closed.
        m_list = nullptr;
        list->finish();
    }
    // Dropping the player ends the preview along with the list. A preview still loading finds that
    // its player is no longer the current one and stops.
    m_player.reset();
    // Putting back means going to the saved value, through known(). If the first sound is saved
    // and the third was picked, the first is selected again the next time the list opens.
    if (revertSelection) m_selection = known(m_value);
    m_field->update();
}

// Changes the selection only; the saved value and the text on the field stay until a save is
// reported and comes back as a new value.
void TerminalPageSoundPicker::pick(const QString& file)
{
    m_selection = file;
    runFor(this, preview(file), {}, {}, {.what = QStringLiteral("sound preview")});
    // The list shows the new selection and its save button's state.
    if (m_list) {
        Overlay* old = m_list;
        m_list = nullptr;
        // Without this the coroutine of the old list would take the swap for a tap outside, and
        // would close the new list and undo the pick.
        m_shownList = nullptr;
        old->finish();
        // The new list is built after the selection has changed, so its bold row and save button
        // are up to date.
        openDropdown();
    }
}

// The file name is taken by value because the coroutine goes on after the caller's reference may
// have ended.
QCoro::Task<> TerminalPageSoundPicker::preview(QString file)
{
    // A new pick stops the sound playing: its player goes.
    m_player = g_playerFactory ? g_playerFactory() : makeMediaSoundPlayer();
    SoundPlayer* player = m_player.get();
    QPointer<TerminalPageSoundPicker> self(this);
    try {
        auto loading = player->setSource(QStringLiteral("assets/sounds/") + file);
        co_await guarded(loading);
        // While the sound was loading, another pick, a close or a save may have replaced or
        // dropped the player. The pointer is compared before use, so an outdated preview never
        // starts to play.
        if (!self || self->m_player.get() != player) co_return;
        auto playing = player->play();
        co_await guarded(playing);
    } catch (const std::exception& e) {
        // A preview that fails with a standard exception is only logged; the pick itself stays in
        // force.
        qDebug().noquote() << QStringLiteral("Error previewing sound: ") + QString::fromUtf8(e.what());
    }
}

void TerminalPageSoundPicker::save()
{
    // The choice is copied first, so closing the list can't affect what is reported.
    const QString chosen = m_selection;
    m_player.reset();
    // Closes without putting the selection back, unlike a tap outside or on the field.
    closeDropdown(false);
    // Reported last: a changed sound leads the tab to redraw its notification section, and this
    // picker is one of the rows replaced there.
    if (m_onChanged) m_onChanged(chosen);
}

// ---- the tab ----

TerminalPageGeneralSetting::TerminalPageGeneralSetting(const PageContext& context, QWidget* parent)
    : TerminalTab(context, parent)
{
    setObjectName(QStringLiteral("TerminalPageGeneralSetting"));
    m_general = new TerminalPageSection(this);
    m_order = new TerminalPageSection(this);
    m_notification = new TerminalPageSection(this);
    m_other = new TerminalPageSection(this);
    m_home = new TerminalPageSection(this);
    left()->add(m_general);
    left()->add(m_order);
    right()->add(m_notification);
    right()->add(m_other);
    right()->add(m_home);
    const PosTerminalGeneralSetting first = settings().generalSetting;
    // Must be set before the listener is added, because the first change is compared against it.
    m_shown = first;
    drawGeneral();
    drawOrder(first.order);
    drawNotification(first.notification);
    drawOther(first.other);
    drawHome(first.home);
    // Each section follows its own slice; the text fields of General keep what is typed. What was
    // drawn lives in the tab: the provider calls a copy of this listener.
    watch(posTerminalSettingsProvider, [this](const PosTerminalSetting& s) {
        const PosTerminalGeneralSetting now = s.generalSetting;
        // The new state is stored before a section is redrawn, and the old one is kept for the
        // comparisons. All the slices are compared, so one change may redraw several sections.
        const PosTerminalGeneralSetting before = std::exchange(m_shown, now);
        if (now.order != before.order) drawOrder(now.order);
        if (now.notification != before.notification) drawNotification(now.notification);
        if (now.other != before.other) drawOther(now.other);
        if (now.home != before.home) drawHome(now.home);
        // Only the branch name redraws General, and no input there edits it. A typed terminal name
        // or key changes the settings too, but redrawing for it would replace the field under the
        // cursor.
        if (now.general.branchName != before.general.branchName) drawGeneral();
    });
}

void TerminalPageGeneralSetting::drawGeneral()
{
    m_general->clear();
    // Unlike the other sections, General reads the current settings itself, so a redraw for a new
    // branch name also brings in the name and key stored by then.
    const PosTerminalGeneralSettingGeneral general = settings().generalSetting.general;
    auto* rows = m_general->rows();
    rows->addWidget(new TerminalPageSettingTitle(
        text(generalKey("pos.terminalSettingPage.generalSetting.general.title")), m_general));
    // Starts from the current settings at each change, so the terminal name and the key can be
    // edited in turn without one undoing the other.
    auto setGeneral = [this](const std::function<void(PosTerminalGeneralSettingGeneral&)>& change) {
        PosTerminalGeneralSettingGeneral g = settings().generalSetting.general;
        change(g);
        notifier().setGeneralSettingGeneral(g);
    };
    TerminalPageTextInput::Options branch;
    branch.title = text(generalKey("pos.terminalSettingPage.generalSetting.general.branchName"));
    branch.value = general.branchName;
    branch.readOnly = true;
    auto* branchInput = new TerminalPageTextInput(branch, m_general);
    branchInput->setObjectName(QStringLiteral("TerminalPageBranchName"));
    rows->addWidget(branchInput);
    TerminalPageTextInput::Options name;
    name.title = text(generalKey("pos.terminalSettingPage.generalSetting.general.terminalName"));
    name.value = general.terminalName;
    name.onChanged = [setGeneral](const QString& v) {
        setGeneral([&](PosTerminalGeneralSettingGeneral& g) { g.terminalName = v; });
    };
    auto* nameInput = new TerminalPageTextInput(name, m_general);
    nameInput->setObjectName(QStringLiteral("TerminalPageTerminalName"));
    rows->addWidget(nameInput);
    TerminalPageTextInput::Options device;
    device.title = text(generalKey("pos.terminalSettingPage.generalSetting.general.deviceId"));
    device.value = LocalStorage::deviceId();
    device.readOnly = true;
    auto* deviceInput = new TerminalPageTextInput(device, m_general);
    deviceInput->setObjectName(QStringLiteral("TerminalPageDeviceId"));
    rows->addWidget(deviceInput);

    // The maps key, hidden by default; its pause has its own tag.
    TerminalPageTextInput::Options apiKey;
    apiKey.title = text(generalKey("pos.terminalSettingPage.generalSetting.general.googleAPIKey"));
    apiKey.value = general.googleAPIKey;
    apiKey.onChanged = [setGeneral](const QString& v) {
        setGeneral([&](PosTerminalGeneralSettingGeneral& g) { g.googleAPIKey = v; });
    };
    auto* keyInput = new TerminalPageTextInput(apiKey, m_general);
    keyInput->setObjectName(QStringLiteral("TerminalPageGeneralSettingGoogleAPIKey"));
    keyInput->field()->setEchoMode(QLineEdit::Password);
    // The input's own clear button is looked up by object name and hidden, leaving the end of the
    // field to the two eye buttons. If it isn't found, nothing is hidden.
    if (auto* clear = keyInput->findChild<QWidget*>(QStringLiteral("TerminalPageTextInputClear")))
        clear->setVisible(false);
    // An open eye while hidden, a crossed eye while shown.
    QWidget* box = keyInput->field()->parentWidget();
    auto* show = new GlyphButton(QStringLiteral("icons/visibility.svg"), r(28), {}, box);
    show->setObjectName(QStringLiteral("TerminalPageGoogleAPIKeyShow"));
    auto* hide = new GlyphButton(QStringLiteral("icons/visibility_off.svg"), r(28), {}, box);
    hide->setObjectName(QStringLiteral("TerminalPageGoogleAPIKeyHide"));
    show->setColor(kit::midGrey);
    hide->setColor(kit::midGrey);
    hide->setVisible(false);
    QPointer<QLineEdit> field = keyInput->field();
    // Both buttons share this flip. The mode is read before it is changed: if the key is hidden,
    // the field goes to normal text, the show button disappears and the hide button appears. The
    // next press does the reverse, so one button is visible at a time.
    auto flip = [field, show, hide] {
        if (!field) return;
        const bool hidden = field->echoMode() == QLineEdit::Password;
        field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
        show->setVisible(!hidden);
        hide->setVisible(hidden);
    };
    QObject::connect(show, &QAbstractButton::clicked, show, flip);
    QObject::connect(hide, &QAbstractButton::clicked, hide, flip);
    // The buttons join the layout of the box around the field, after what is already in it, so
    // they come at its end with show first.
    if (box && box->layout()) {
        box->layout()->addWidget(show);
        box->layout()->addWidget(hide);
    }
    rows->addWidget(keyInput);
}

void TerminalPageGeneralSetting::drawOrder(const PosTerminalGeneralSettingOrder& order)
{
    m_order->clear();
    auto* rows = m_order->rows();
    rows->addWidget(
        new TerminalPageSettingTitle(text(generalKey("pos.terminalSettingPage.generalSetting.order.title")), m_order));
    // The member pointer selects the switch's field for both reading and writing. The stored
    // callback keeps a copy of it and no reference to the order passed in, which may be gone by
    // the time of a press.
    auto toggle = [&](const char* label, bool PosTerminalGeneralSettingOrder::*field, const char* name) {
        TerminalPageSwitch::Options o;
        o.title = text(generalKey(label));
        o.value = order.*field;
        o.onChanged = [this, field](bool v) {
            PosTerminalGeneralSettingOrder next = settings().generalSetting.order;
            next.*field = v;
            notifier().setGeneralSettingOrder(next);
        };
        auto* control = new TerminalPageSwitch(o, m_order);
        control->setObjectName(QString::fromLatin1(name));
        rows->addWidget(control);
    };
    toggle("pos.terminalSettingPage.generalSetting.order.showSendTime", &PosTerminalGeneralSettingOrder::showSendTime,
           "TerminalPageShowSendTime");
    toggle("pos.terminalSettingPage.generalSetting.order.showCombinedSplits",
           &PosTerminalGeneralSettingOrder::showCombinedSplits, "TerminalPageShowCombinedSplits");
}

// The number of rows depends on the values: sound off leaves only the first switch, sound on adds
// the picker and the continuous switch, and the play count appears only when continuous is off.
// Flipping a switch changes the slice, so the listener calls this again with the right rows.
void TerminalPageGeneralSetting::drawNotification(const PosTerminalGeneralSettingNotification& notification)
{
    m_notification->clear();
    auto* rows = m_notification->rows();
    rows->addWidget(new TerminalPageSettingTitle(
        text(generalKey("pos.terminalSettingPage.generalSetting.notification.title")), m_notification));
    auto set = [this](const std::function<void(PosTerminalGeneralSettingNotification&)>& change) {
        PosTerminalGeneralSettingNotification next = settings().generalSetting.notification;
        change(next);
        notifier().setGeneralSettingNotification(next);
    };
    TerminalPageSwitch::Options sound;
    sound.title = text(generalKey("pos.terminalSettingPage.generalSetting.notification.notificationSound"));
    sound.value = notification.notificationSound;
    sound.onChanged = [set](bool v) {
        set([v](PosTerminalGeneralSettingNotification& n) { n.notificationSound = v; });
    };
    auto* soundSwitch = new TerminalPageSwitch(sound, m_notification);
    soundSwitch->setObjectName(QStringLiteral("TerminalPageNotificationSound"));
    rows->addWidget(soundSwitch);
    // The rows below follow the sound; hidden ones keep their values.
    if (!notification.notificationSound) return;
    auto* picker = new TerminalPageSoundPicker(
        context(), text(generalKey("pos.terminalSettingPage.generalSetting.notification.onlineOrderSound")),
        notification.onlineOrderSound,
        [set](const QString& file) {
            set([&](PosTerminalGeneralSettingNotification& n) { n.onlineOrderSound = file; });
        },
        m_notification);
    rows->addWidget(picker);
    TerminalPageSwitch::Options continuous;
    continuous.title = text(generalKey("pos.terminalSettingPage.generalSetting.notification.continuousSound"));
    continuous.value = notification.continuousSound;
    continuous.onChanged = [set](bool v) {
        set([v](PosTerminalGeneralSettingNotification& n) { n.continuousSound = v; });
    };
    auto* continuousSwitch = new TerminalPageSwitch(continuous, m_notification);
    continuousSwitch->setObjectName(QStringLiteral("TerminalPageContinuousSound"));
    rows->addWidget(continuousSwitch);
    // A repeat count has no meaning for a sound that goes on, so its row is left out and its value
    // kept.
    if (notification.continuousSound) return;
    TerminalPageDropdown::Options count;
    count.title = text(generalKey("pos.terminalSettingPage.generalSetting.notification.notificationPlayCount"));
    // The items are the numbers 1 to 5 and not text, so the choice is read back with toInt().
    for (int n = 1; n <= 5; ++n) count.items.append(n);
    count.value = notification.notificationPlayCount;
    count.onChanged = [set](const QVariant& item, int) {
        set([&](PosTerminalGeneralSettingNotification& n) { n.notificationPlayCount = item.toInt(); });
    };
    auto* countChoice = new TerminalPageDropdown(count, m_notification);
    countChoice->setObjectName(QStringLiteral("TerminalPageNotificationPlayCount"));
    rows->addWidget(countChoice);
}

void TerminalPageGeneralSetting::drawOther(const PosTerminalGeneralSettingOther& other)
{
    m_other->clear();
    auto* rows = m_other->rows();
    rows->addWidget(
        new TerminalPageSettingTitle(text(generalKey("pos.terminalSettingPage.generalSetting.other.title")), m_other));
    auto set = [this](const std::function<void(PosTerminalGeneralSettingOther&)>& change) {
        PosTerminalGeneralSettingOther next = settings().generalSetting.other;
        change(next);
        notifier().setGeneralSettingOther(next);
    };
    TerminalPageDropdown::Options destination;
    destination.title = text(generalKey("pos.terminalSettingPage.generalSetting.other.destinationAfterOrder"));
    destination.items = {QStringLiteral("New Order"), QStringLiteral("Home"), QStringLiteral("Previous Page")};
    // The destination is stored as the item's own English text, so renaming an item would leave
    // stored values without a match.
    destination.value = other.destinationAfterOrder;
    destination.onChanged = [set](const QVariant& item, int) {
        set([&](PosTerminalGeneralSettingOther& o) { o.destinationAfterOrder = item.toString(); });
    };
    auto* destinationChoice = new TerminalPageDropdown(destination, m_other);
    destinationChoice->setObjectName(QStringLiteral("TerminalPageDestinationAfterOrder"));
    rows->addWidget(destinationChoice);
    TerminalPageSwitch::Options stay;
    stay.title = text(generalKey("pos.terminalSettingPage.generalSetting.other.navigationAfterSend"));
    stay.value = other.stayOnOrderAfterSend;
    stay.onText = text(generalKey("pos.terminalSettingPage.generalSetting.other.stayOnOrder"));
    // The off side of the switch names the chosen destination. With "Home" chosen above, it reads
    // "Home"; a new choice redraws the section and so updates this label.
    stay.offText = other.destinationAfterOrder;
    stay.onChanged = [set](bool v) { set([v](PosTerminalGeneralSettingOther& o) { o.stayOnOrderAfterSend = v; }); };
    auto* staySwitch = new TerminalPageSwitch(stay, m_other);
    staySwitch->setObjectName(QStringLiteral("TerminalPageNavigationAfterSend"));
    rows->addWidget(staySwitch);
}

void TerminalPageGeneralSetting::drawHome(const PosTerminalGeneralSettingHome& home)
{
    m_home->clear();
    auto* rows = m_home->rows();
    rows->addWidget(
        new TerminalPageSettingTitle(text(generalKey("pos.terminalSettingPage.generalSetting.home.title")), m_home));
    TerminalPageSwitch::Options logout;
    logout.title = text(generalKey("pos.terminalSettingPage.generalSetting.home.autoLogout"));
    logout.value = home.autoLogout;
    logout.onChanged = [this](bool v) {
        // Read at the press, not when drawn, so other home settings keep their latest values.
        PosTerminalGeneralSettingHome next = settings().generalSetting.home;
        next.autoLogout = v;
        notifier().setGeneralSettingHome(next);
    };
    auto* logoutSwitch = new TerminalPageSwitch(logout, m_home);
    logoutSwitch->setObjectName(QStringLiteral("TerminalPageAutoLogout"));
    rows->addWidget(logoutSwitch);
}
