/*
 * Edits one customer record through phone rows, text fields, address cards and the membership and
 * house account sections. They share one EditedCustomer: typed text is scheduled and applied after
 * a pause, while popup results go into a copy of the record that is put back at once. Each new
 * record is announced by changed(), and the widgets then read it again. The pending edits must be
 * flushed before a save, or the text still in its pause is left out. Service look-ups carry a
 * number, so that a late answer cannot replace a newer one.
 */
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_form.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "constants/staff_permission.h"
#include "platform/run_for.h"
#include "providers/shared_state_providers.h"
#include "services/cloud/cloud_service.h"
#include "services/customer_service/reward_customer_service.h"
#include "services/maps/maps_service.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_info_common.h"
#include "ui/general/landscape_pos/widgets/glyph_button.h"
#include "ui/general/landscape_pos/widgets/landscape_pos_routes.h"
#include "ui/general/landscape_pos/widgets/pos_staff_passcode.h"
#include "ui/kit/debounce.h"
#include "ui/kit/guarded.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shared_widgets/input/text_formatters.h"
#include "ui/shared_widgets/notice_dialogs.h"
#include "ui/shared_widgets/number_input_popup.h"
#include "ui/shared_widgets/status_alerts.h"
#include "ui/shell/router.h"
#include "utils/math_utils.h"
#include "utils/translator.h"

namespace {
QString say(const char* key)
{
    return Translator::tr(QString::fromLatin1(key));
}
constexpr int kCloseGlyph = 0xF2BA;
constexpr int kAddGlyph = 0xF2BC;
constexpr int kRemovePhoneGlyph = 0xF2C2;
constexpr int kRemoveAddressGlyph = 0xF2C6;
constexpr int kFormMapGlyph = 0xF35D;
// Every row leaves the same gap after its label, so the fields start on one line.
int labelGap()
{
    return kit::w(10);
}

// The label column of a row: 200 wide, a red "*" after the label of a required field (shown
// only, never enforced).
QWidget* rowLabel(const QString& text, QWidget* parent, bool required = false)
{
    auto* box = new QWidget(parent);
    box->setFixedWidth(kit::w(200));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kit::w(4));
    auto* label = new QLabel(text, box);
    setTextSize(label, 22);
    row->addWidget(label);
    if (required) {
        auto* star = new QLabel(QStringLiteral("*"), box);
        setKind(star, "errorText");
        setTextSize(star, 22);
        row->addWidget(star);
    }
    row->addStretch(1);
    return box;
}

QString notesOf(const Customer& c)
{
    // The notes are a JSON value. Missing notes and values that are not strings read as empty
    // text.
    if (!c.notes || !c.notes->is_string()) return {};
    return QString::fromStdString(c.notes->get<std::string>());
}

// A box showing a text; a tap runs the action.
class TapBox : public QLabel {
public:
    TapBox(std::function<void()> action, QWidget* parent) : QLabel(parent), m_action(std::move(action))
    {
        setKind(this, "outlinedField");
        // Customer data goes in as plain text, or QLabel could take characters such as "<" for
        // markup.
        setTextFormat(Qt::PlainText);
        setFixedHeight(kit::h(50));
        setTextSize(this, 22);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // A release outside the box does nothing, so a tap can be called off by sliding away
        // before letting go.
        if (rect().contains(event->pos()) && m_action) m_action();
    }

private:
    std::function<void()> m_action;
};
}  // namespace

// ---- edited customer ----

void EditedCustomer::load(Customer customer)
{
    // Edits waiting for the former customer are cancelled by their tags before the record changes
    // hands. loaded() goes out before changed(), so listeners hear of the new customer before the
    // general refresh.
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) Debouncer::cancel(it.key());
    m_pending.clear();
    m_record = std::move(customer);
    emit loaded();
    emit changed();
}

void EditedCustomer::replace(Customer customer)
{
    // Unlike load(), this keeps the pending edits. Text waiting in another field is still applied
    // later, on top of the record given here.
    m_record = std::move(customer);
    emit changed();
}

void EditedCustomer::schedule(const QString& tag, int ms, std::function<void(Customer&)> change)
{
    // What is stored is a change to make, not a finished record. It runs on the record as it
    // stands when the pause ends, so edits made meanwhile in other fields are kept. A second call
    // with the same tag takes the place of the first: "A", "An" and "Ann" typed within one pause
    // apply only "Ann". The id ties the change to the customer it was typed for.
    m_pending.insert(tag, {m_record.id, std::move(change)});
    Debouncer::run(tag, ms, this, [this, tag] { runPending(tag); });
}

void EditedCustomer::runPending(const QString& tag)
{
    auto it = m_pending.find(tag);
    // Nothing is left under the tag if flush() or load() got there first.
    if (it == m_pending.end()) return;
    // The change is copied and erased before it runs, because running it may schedule another one
    // and so alter the map under the iterator.
    const Pending pending = it.value();
    m_pending.erase(it);
    // Typed for a customer no longer shown: dropped.
    if (pending.id != m_record.id) return;
    // The change works on a copy, and replace() then announces the result. An address edit leaves
    // this copy as it is and changes the address section's own list.
    Customer next = m_record;
    pending.change(next);
    replace(std::move(next));
}

void EditedCustomer::flush()
{
    // A change may schedule another (an address edit, then its write-back).
    for (int round = 0; round < 8 && !m_pending.isEmpty(); ++round) {
        // The tags are copied because runPending() removes entries and a change may add some. With
        // one street edit waiting, the first round runs that edit, which schedules the write-back,
        // and the second round runs the write-back. The limit of eight rounds ends the loop even
        // if changes keep scheduling others.
        const QStringList tags = m_pending.keys();
        for (const QString& tag : tags) {
            Debouncer::cancel(tag);
            runPending(tag);
        }
    }
}

// ---- text input ----

CustomerPageFormTextInput::CustomerPageFormTextInput(EditedCustomer* edited, int width, int height, QString tag,
                                                     QString hint,
                                                     std::function<void(Customer&, const QString&)> onChange,
                                                     QWidget* parent)
    : QWidget(parent), m_edited(edited), m_tag(std::move(tag)), m_onChange(std::move(onChange))
{
    // The tag names the field and also keys its pause in the shared EditedCustomer. Two inputs
    // with the same tag would overwrite each other's pending text.
    setFixedSize(width, height);
    auto* box = new QWidget(this);
    setKind(box, "outlinedBox");
    box->setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(kit::w(8), 0, kit::w(4), 0);
    m_field = new FormattedLineEdit({}, box);
    m_field->setObjectName(QStringLiteral("CustomerPageField_") + m_tag);
    setKind(m_field, "bareField");
    setTextSize(m_field, 22);
    m_field->setPlaceholderText(hint);
    // The clear button depends on the field's focus, which the field does not signal, so its
    // events are watched.
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);
    m_close = new GlyphButton(
        kCloseGlyph, kit::h(24),
        [this] {
            m_field->setValue(QString());
            // Clearing takes the same way as a keystroke. The empty text waits out the pause and
            // replaces text still waiting under this tag.
            typed(QString());
        },
        box);
    m_close->setObjectName(QStringLiteral("CustomerPageFieldClear_") + m_tag);
    m_close->setColor(kit::midGrey);
    m_close->hide();
    row->addWidget(m_close);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
}

void CustomerPageFormTextInput::typed(const QString& text)
{
    refreshClose();
    // An input made without a handler schedules nothing here.
    if (!m_edited || !m_onChange) return;
    // The handler and the text are copied into the change, so it can still run when this input has
    // been deleted before the pause ends.
    auto handler = m_onChange;
    m_edited->schedule(m_tag, kPauseMs, [handler, text](Customer& c) { handler(c, text); });
}

void CustomerPageFormTextInput::setValue(const std::optional<QString>& value)
{
    // Only a changed value reaches the field: text still in its pause stays.
    if (m_hasGiven && value == m_given) return;
    // Marks that a value has been given, so that a first call without a value is not taken for an
    // unchanged one.
    m_hasGiven = true;
    m_given = value;
    const QString text = value.value_or(QString());
    // Text typed here comes back through the record after its pause. The field shows it already,
    // and leaving it alone keeps the cursor where the user put it.
    if (m_field->text() != text) {
        m_field->setValue(text);
        m_field->setCursorPosition(int(text.size()));
    }
    refreshClose();
}

void CustomerPageFormTextInput::refreshClose()
{
    // Shown only while there is something to clear and the field is in use.
    m_close->setVisible(m_field->hasFocus() && !m_field->text().isEmpty());
}

bool CustomerPageFormTextInput::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed. The base class result is returned, so the field still handles
    // its focus change.
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) refreshClose();
    return QWidget::eventFilter(watched, event);
}

// ---- phone rows ----

CustomerPageCustomerPhoneInput::CustomerPageCustomerPhoneInput(const PageContext& context, EditedCustomer* edited,
                                                               int row, QWidget* parent)
    : QWidget(parent), m_context(context), m_edited(edited), m_row(row)
{
    setObjectName(QStringLiteral("CustomerPagePhoneRow_") + QString::number(row));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(labelGap());
    layout->addWidget(rowLabel(say("pos.customerPage.phone"), this, row == 0));
    m_phone = new TapBox([this] { runFor(this, onTapPhoneNumber()); }, this);
    m_phone->setObjectName(QStringLiteral("CustomerPagePhone_") + QString::number(row));
    m_phone->setFixedWidth(kit::w(300));
    layout->addWidget(m_phone);
    auto* ext = new QLabel(say("pos.customerPage.extension"), this);
    setTextSize(ext, 22);
    layout->addWidget(ext);
    m_extension = new TapBox([this] { runFor(this, onTapExtension()); }, this);
    m_extension->setObjectName(QStringLiteral("CustomerPageExtension_") + QString::number(row));
    m_extension->setFixedWidth(kit::w(300));
    layout->addWidget(m_extension);
    // The first row carries the add button and the later ones a remove button, so the first number
    // has no way to be removed from here.
    auto* control = new GlyphButton(
        row == 0 ? kAddGlyph : kRemovePhoneGlyph, kit::h(36),
        [this] {
            if (m_row == 0)
                onAddPhoneNumber();
            else
                onRemovePhoneNumber();
        },
        this);
    control->setObjectName(row == 0 ? QStringLiteral("CustomerPageAddPhone")
                                    : QStringLiteral("CustomerPageRemovePhone_") + QString::number(row));
    control->setColor(currentTheme().primary);
    layout->addWidget(control);
    layout->addStretch(1);
    // Fills the boxes at once, without waiting for the next change of the record.
    follow();
}

void CustomerPageCustomerPhoneInput::follow()
{
    if (!m_edited) return;
    const auto& numbers = m_edited->record().phoneNumbers;
    // The row stands for a place in the list, not for a certain number. If that place does not
    // exist, the shown texts stay as they are.
    if (numbers.isEmpty() || m_row >= numbers.size()) return;
    // The record holds bare digits and the mask is for display: 5551234567 shows as 555-123-4567.
    // The masked text is also what the popup starts with.
    m_phoneText = SlotMaskFormatter(QStringLiteral("###-###-####")).apply(numbers[m_row].phone.value_or(QString()));
    m_extensionText = numbers[m_row].extension.value_or(QString());
    m_phone->setText(m_phoneText);
    m_extension->setText(m_extensionText);
}

QCoro::Task<> CustomerPageCustomerPhoneInput::onTapPhoneNumber()
{
    NumberInputPopup::Options options;
    options.initValue = NumberInputValue(m_phoneText);
    auto* popup =
        new NumberInputPopup(m_context, say("pos.customerPage.enterPhone"), NumberInputPopup::Kind::Phone, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guardedBy(this, asking);
    setPhoneNumber(entry ? std::optional<QString>(entry->text) : std::nullopt);
}

QCoro::Task<> CustomerPageCustomerPhoneInput::onTapExtension()
{
    NumberInputPopup::Options options;
    options.initValue = NumberInputValue(m_extensionText);
    auto* popup =
        new NumberInputPopup(m_context, say("pos.customerPage.enterExtension"), NumberInputPopup::Kind::Text, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guardedBy(this, asking);
    setExtension(entry ? std::optional<QString>(entry->text) : std::nullopt);
}

void CustomerPageCustomerPhoneInput::setPhoneNumber(std::optional<QString> result)
{
    if (!m_edited) return;
    const QString text = result.value_or(QString());
    // The dashes of the mask are taken out again, so the record and the look-up both get digits
    // only.
    const QString digits = SlotMaskFormatter(QStringLiteral("###-###-####")).unmask(text);
    Customer next = m_edited->record();
    // The list may have become shorter while the popup was open, so the index is checked again.
    if (m_row < next.phoneNumbers.size()) next.phoneNumbers[m_row].phone = digits;
    m_edited->replace(next);
    auto lookup = m_context.container->notifier(customerPhoneNumberProvider);
    // The length is that of the entered text, with its dashes if it has them, while the look-up
    // receives the digits. Shorter text ends the look-up, so results for a former number do not
    // stay.
    if (text.size() >= 4)
        lookup->setState(digits);
    else
        lookup->clear();
}

void CustomerPageCustomerPhoneInput::setExtension(std::optional<QString> result)
{
    if (!m_edited) return;
    Customer next = m_edited->record();
    if (m_row < next.phoneNumbers.size()) next.phoneNumbers[m_row].extension = result.value_or(QString());
    m_edited->replace(next);
}

void CustomerPageCustomerPhoneInput::onAddPhoneNumber()
{
    if (!m_edited) return;
    Customer next = m_edited->record();
    // The new entry carries the ids of the customer and the company but no number. replace() then
    // makes the form see one entry more than it has rows, and it adds a row.
    PhoneNumber added;
    added.id = 0;
    added.customerID = next.id;
    added.companyID = next.companyID;
    next.phoneNumbers.append(added);
    m_edited->replace(next);
}

void CustomerPageCustomerPhoneInput::onRemovePhoneNumber()
{
    if (!m_edited) return;
    Customer next = m_edited->record();
    // Later numbers move up one place. With three numbers, removing index 1 puts the third at
    // index 1; the form drops its last row and the others read their numbers again.
    if (m_row < next.phoneNumbers.size()) next.phoneNumbers.removeAt(m_row);
    m_edited->replace(next);
}

// ---- addresses ----

CustomerPageCustomerAddress::CustomerPageCustomerAddress(const PageContext& context, EditedCustomer* edited,
                                                         QWidget* parent)
    : QWidget(parent), m_context(context), m_edited(edited)
{
    setObjectName(QStringLiteral("CustomerPageCustomerAddress"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::h(20));
    auto* cards = new QWidget(this);
    m_cards = new QVBoxLayout(cards);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(kit::h(50));
    column->addWidget(cards);
    SimpleButtonOptions link;
    link.fontSize = 30;
    link.textAlign = Qt::AlignLeft | Qt::AlignVCenter;
    auto* add = new SimpleButton(
        say("pos.customerPage.addAddress"), [this] { onAddAddress(); }, link, this);
    add->setObjectName(QStringLiteral("CustomerPageAddAddress"));
    QFont f = add->font();
    f.setUnderline(true);
    add->setFont(f);
    column->addWidget(add, 0, Qt::AlignLeft);
    // Each edit on the page arrives here, but rebuildList() acts only when the customer is another
    // one.
    connect(edited, &EditedCustomer::changed, this, [this] { rebuildList(); });
    rebuildList();
}

void CustomerPageCustomerAddress::rebuildList()
{
    if (!m_edited) return;
    const Customer& c = m_edited->record();
    // Made again only for another customer; other changes leave the list alone.
    if (m_built && c.id == m_forId) return;
    // Makes sure that the first call builds the list even if the record has no id to compare.
    m_built = true;
    m_forId = c.id;
    // This list is a working copy. The cards change it at once, and the record receives it later
    // through the write-back in changed(). A customer without addresses starts with an empty list.
    m_list = c.addresses.value_or(QList<CustomerAddress>{});
    redraw();
}

void CustomerPageCustomerAddress::changed()
{
    // Each address's index is its place in the list.
    for (int i = 0; i < m_list.size(); ++i) m_list[i].index = i;
    // The buttons and fields of a card hold its position as a fixed number, so the cards are made
    // again after each change of the list.
    redraw();
    if (!m_edited) return;
    // An emptied list is written back too: the customer's addresses are removed.
    QPointer<CustomerPageCustomerAddress> self(this);
    // The list is read when the pause ends, not when the write-back is scheduled, so several quick
    // changes are written once, in their final state. The guarded pointer covers a section deleted
    // in the meantime.
    m_edited->schedule(kWriteBackTag, kWriteBackMs, [self](Customer& c) {
        if (self) c.addresses = self->m_list;
    });
}

void CustomerPageCustomerAddress::onAddAddress()
{
    // The address starts at coordinates 0, 0 with empty fields, and changed() gives it the index
    // of its place in the list.
    CustomerAddress a;
    a.id = 0;
    a.customerID = m_edited ? m_edited->record().id : std::nullopt;
    a.latitude = 0.0;
    a.longitude = 0.0;
    a.index = m_edited && m_edited->record().addresses ? int(m_edited->record().addresses->size()) : 0;
    m_list.append(a);
    changed();
}

void CustomerPageCustomerAddress::onMoveCard(int position, bool up)
{
    const int other = up ? position - 1 : position + 1;
    // Moves past either end are ignored. With three cards, moving card 0 up would give -1 and
    // moving card 2 down would give 3.
    if (position < 0 || position >= m_list.size() || other < 0 || other >= m_list.size()) return;
    // The order has a meaning: redraw() marks the card at place 0 as the default, so moving a card
    // to the top makes it the default one.
    m_list.swapItemsAt(position, other);
    changed();
}

void CustomerPageCustomerAddress::onRemoveAddress(int position)
{
    if (position < 0 || position >= m_list.size()) return;
    m_list.removeAt(position);
    changed();
}

void CustomerPageCustomerAddress::setField(int position, std::optional<QString> CustomerAddress::*field,
                                           const QString& text)
{
    // This runs after the pause of the field. The list may have become shorter since then, and a
    // position past its end is ignored.
    if (position < 0 || position >= m_list.size()) return;
    // The pointer to member picks which text of the address is set, so one method serves the
    // fields of a card.
    m_list[position].*field = text;
    changed();
}

QCoro::Task<> CustomerPageCustomerAddress::onOpenMap(int position)
{
    if (position < 0 || position >= m_list.size()) co_return;
    // A copy, because the list can change while the geocoding is under way.
    const CustomerAddress a = m_list[position];
    // Numbers the taps, so that the answer to an earlier one can be recognised after the wait.
    const int number = ++m_mapRequests;
    CustomerAddressMapDto state;
    state.toggleMap = true;
    const QString key = maps::storeKey();
    // Without a key no request is made, and the map opens without a point, just as it does when
    // the search fails or finds nothing.
    if (!key.isEmpty()) {
        try {
            auto geocoding = maps::geocode(maps::storedAddressQuery(a.street, a.city, a.state, a.postalCode), key);
            const QList<Json> results = co_await guardedBy(this, geocoding);
            if (const auto at = maps::firstLocation(results)) {
                state.lat = at->first;
                state.lng = at->second;
            }
        } catch (const std::exception&) {
            // Shown without a point.
        }
    }
    // With two quick taps numbered 1 and 2, the first finds m_mapRequests at 2 when it resumes and
    // stops, whichever answer comes first.
    if (number != m_mapRequests) co_return;  // a later tap decides
    m_context.container->notifier(customerAddressMapProvider)->setState(state);
}

void CustomerPageCustomerAddress::redraw()
{
    // takeAt() hands over the layout item but does not delete the widget in it, so both have to be
    // deleted. Taking index 0 until nothing comes back empties the layout.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_list.size(); ++i) {
        const CustomerAddress& a = m_list[i];
        // Made without a parent. The layout gives it one when it is added at the end of the loop
        // body.
        auto* card = new QWidget;
        card->setObjectName(QStringLiteral("CustomerPageAddressCard_") + QString::number(i));
        setKind(card, "outlinedBox");
        card->setAttribute(Qt::WA_StyledBackground);
        card->setFixedWidth(kit::w(845));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(0, 0, kit::w(10), 0);
        row->setSpacing(kit::w(10));
        auto* strip = new QWidget(card);
        strip->setFixedWidth(kit::w(50));
        setKind(strip, "lightFill");
        strip->setAttribute(Qt::WA_StyledBackground);
        auto* arrows = new QVBoxLayout(strip);
        auto* upButton = new GlyphButton(
            QStringLiteral("icons/arrow_drop_up.svg"), kit::h(40), [this, i] { onMoveCard(i, true); }, strip);
        upButton->setObjectName(QStringLiteral("CustomerPageAddressUp_") + QString::number(i));
        upButton->setColor(currentTheme().primary);
        auto* downButton = new GlyphButton(
            QStringLiteral("icons/arrow_drop_down.svg"), kit::h(40), [this, i] { onMoveCard(i, false); }, strip);
        downButton->setObjectName(QStringLiteral("CustomerPageAddressDown_") + QString::number(i));
        downButton->setColor(currentTheme().primary);
        arrows->addWidget(upButton);
        arrows->addWidget(downButton);
        row->addWidget(strip);
        auto* fields = new QVBoxLayout;
        fields->setContentsMargins(0, kit::h(10), 0, kit::h(10));
        fields->setSpacing(kit::h(10));
        if (i == 0) {
            auto* badge = new QLabel(QStringLiteral("Default"), card);
            badge->setObjectName(QStringLiteral("CustomerPageAddressDefault"));
            setKind(badge, "tenderedTag");
            setTextSize(badge, 18);
            badge->setContentsMargins(kit::w(8), kit::h(2), kit::w(8), kit::h(2));
            fields->addWidget(badge, 0, Qt::AlignLeft);
        }
        // About 765 design units remain for the fields. The 80 taken off cover the strip of 50,
        // the spacing beside it and the right margin.
        const int inner = kit::w(845) - kit::w(80);
        // Makes one input of this card. Its tag joins the card's position and the field name, as
        // in address0_street, so each field of each card has its own pause. The input gets no
        // handler of its own, because address texts belong in the section's list and not straight
        // in the record.
        auto input = [&](const QString& name, std::optional<QString> CustomerAddress::*field, const QString& hint,
                         int width) {
            auto* in = new CustomerPageFormTextInput(m_edited, width, kit::h(50),
                                                     QStringLiteral("address%1_%2").arg(i).arg(name), hint, {}, card);
            in->setValue(a.*field);
            QPointer<CustomerPageCustomerAddress> self(this);
            // The card's edits change the section's list after their own pause.
            disconnect(in->field(), &QLineEdit::textEdited, in, nullptr);
            // What the handler needs is captured by value: the parameters of this helper and the
            // reference to the address are gone by the time the user types.
            connect(in->field(), &QLineEdit::textEdited, this, [this, i, field, name, self](const QString& text) {
                if (!m_edited) return;
                // The change ignores the record it is handed and goes through setField(), which
                // schedules the write-back. An address text therefore reaches the record after two
                // pauses, or at once through flush().
                m_edited->schedule(QStringLiteral("address%1_%2").arg(i).arg(name), CustomerPageFormTextInput::kPauseMs,
                                   [self, i, field, text](Customer&) {
                                       if (self) self->setField(i, field, text);
                                   });
            });
            return in;
        };
        auto* first = new QHBoxLayout;
        first->addWidget(input(QStringLiteral("street"), &CustomerAddress::street, say("pos.customerPage.address"),
                               inner - kit::h(110)));
        // runFor() starts the coroutine for this section, and the card's position is passed by
        // value like that of the other buttons.
        auto* map = new GlyphButton(
            kFormMapGlyph, kit::h(36), [this, i] { runFor(this, onOpenMap(i)); }, card);
        map->setObjectName(QStringLiteral("CustomerPageAddressMap_") + QString::number(i));
        map->setColor(currentTheme().primary);
        first->addWidget(map);
        auto* remove = new GlyphButton(
            kRemoveAddressGlyph, kit::h(36), [this, i] { onRemoveAddress(i); }, card);
        remove->setObjectName(QStringLiteral("CustomerPageAddressRemove_") + QString::number(i));
        remove->setColor(currentTheme().primary);
        first->addWidget(remove);
        fields->addLayout(first);
        auto* second = new QHBoxLayout;
        // The two fields take 30 and 65 percent. Of 765 pixels that is 229 and 497, which leaves
        // 39 for the spacing and the stretch.
        second->addWidget(input(QStringLiteral("address2"), &CustomerAddress::address2,
                                QStringLiteral("Apt, Ste, Fl, etc"), inner * 30 / 100));
        second->addWidget(input(QStringLiteral("organization"), &CustomerAddress::organization,
                                say("pos.customerPage.organization"), inner * 65 / 100));
        second->addStretch(1);
        fields->addLayout(second);
        // Three fields of 30 percent each leave a tenth of the width for the spacing between them.
        auto* third = new QHBoxLayout;
        third->addWidget(
            input(QStringLiteral("city"), &CustomerAddress::city, say("pos.customerPage.city"), inner * 30 / 100));
        third->addWidget(
            input(QStringLiteral("state"), &CustomerAddress::state, say("pos.customerPage.state"), inner * 30 / 100));
        third->addWidget(input(QStringLiteral("zip"), &CustomerAddress::postalCode, say("pos.customerPage.zipCode"),
                               inner * 30 / 100));
        third->addStretch(1);
        fields->addLayout(third);
        row->addLayout(fields, 1);
        m_cards->addWidget(card);
    }
}

// ---- account sections ----

CustomerPageAccountSection::CustomerPageAccountSection(const PageContext& context, EditedCustomer* edited,
                                                       const QString& name, QWidget* parent)
    : QWidget(parent), m_context(context), m_edited(edited)
{
    setObjectName(name);
}

QVBoxLayout* CustomerPageAccountSection::buildHead(const char* titleKey, int titleSize, const QString& switchName,
                                                   std::function<bool()> shown, std::function<void()> onTap)
{
    // A subclass calls this first, fills the returned layout with its rows and calls follow()
    // last. The rows' widget joins the column only in follow().
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget(this);
    outer->addWidget(m_body);
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kit::h(16));
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(say(titleKey), m_body);
    setTextSize(title, titleSize, QFont::DemiBold);
    titleRow->addWidget(title);
    m_switch = new CustomerSwitch(m_body);
    m_switch->setObjectName(switchName);
    // A checkable button has already flipped when clicked arrives. It is set back to the stored
    // state before the action starts, so the switch turns on only when the action has succeeded
    // and redraws.
    connect(m_switch, &QAbstractButton::clicked, this, [this, shown = std::move(shown), onTap = std::move(onTap)] {
        m_switch->setChecked(shown());
        onTap();
    });
    titleRow->addWidget(m_switch);
    titleRow->addStretch(1);
    m_column->addLayout(titleRow);
    m_rows = new QWidget(m_body);
    auto* rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kit::h(12));
    return rows;
}

void CustomerPageAccountSection::follow()
{
    // Must be the last step of a subclass constructor, because the look-up started below calls
    // redraw(), which writes to the labels and boxes made before.
    m_column->addWidget(m_rows);
    connect(m_edited, &EditedCustomer::changed, this, [this] {
        if (!m_edited) return;
        // Only another customer needs a new look-up. Other edits just redraw from the record,
        // which keeps typing from sending requests.
        if (m_edited->record().id != m_forId) lookUp();
        redraw();
    });
    lookUp();
}

int CustomerPageAccountSection::startLookup()
{
    // While this is set, redraw() hides the whole body, so nothing of the former account shows
    // next to the new customer.
    m_waiting = true;
    redraw();
    // The caller keeps this number and hands it to isNewest() when its answer arrives.
    return ++m_lookups;
}

bool CustomerPageAccountSection::isNewest(int number)
{
    // Besides answering, this ends the waiting state, but only for the newest look-up. If 1 and 2
    // are both under way, the answer to 1 is dropped and the body stays hidden until 2 is in.
    if (number != m_lookups) return false;
    m_waiting = false;
    return true;
}

// ---- house account ----

QStringList CustomerPageHouseAccount::billingDayLabels()
{
    QStringList out;
    // The label of a day stands at index day - 1. redraw() and chooseBillingDay() both count on
    // this.
    for (int day = 1; day <= 21; ++day) {
        const char* suffix = day == 1 ? "st" : day == 2 ? "nd" : day == 3 ? "rd" : "th";
        out << QString::number(day) + QString::fromLatin1(suffix);
    }
    return out;
}

std::optional<int> CustomerPageHouseAccount::shownBillingDay(std::optional<int> day)
{
    if (!day) return std::nullopt;
    // A stored 0 shows as day 1, days 1 to 21 show as they are, and a value such as 25 shows
    // nothing. The result can therefore be used to index the labels without a further check.
    if (*day == 0) return 1;
    if (*day >= 1 && *day <= 21) return *day;
    return std::nullopt;
}

CustomerPageHouseAccount::CustomerPageHouseAccount(const PageContext& context, EditedCustomer* edited, QWidget* parent)
    : CustomerPageAccountSection(context, edited, QStringLiteral("CustomerPageHouseAccount"), parent)
{
    // The switch shows the state, which the gate decides.
    QVBoxLayout* rows = buildHead(
        "pos.customerPage.houseAccount.title", 24, QStringLiteral("CustomerPageHouseAccountSwitch"),
        [this] { return m_switchOn; }, [this] { runFor(this, onToggle()); });
    // Adds one row of label and value, with room for a widget behind the value, such as the text
    // after the billing day.
    auto line = [&](const char* key, QWidget* value, QWidget* after = nullptr) {
        auto* row = new QHBoxLayout;
        row->setSpacing(labelGap());
        row->addWidget(rowLabel(say(key), m_rows));
        row->addWidget(value);
        if (after) row->addWidget(after);
        row->addStretch(1);
        rows->addLayout(row);
    };
    m_balance = new QLabel(m_rows);
    m_balance->setObjectName(QStringLiteral("CustomerPageHouseAccountBalance"));
    setKind(m_balance, "primaryText");
    setTextSize(m_balance, 22);
    line("pos.customerPage.houseAccount.balance", m_balance);
    m_limit = new TapBox([this] { runFor(this, onEditCreditLimit()); }, m_rows);
    m_limit->setObjectName(QStringLiteral("CustomerPageHouseAccountCreditLimit"));
    m_limit->setFixedWidth(kit::w(300));
    line("pos.customerPage.houseAccount.creditLimit", m_limit);
    m_day = new TapBox([this] { runFor(this, chooseBillingDay()); }, m_rows);
    m_day->setObjectName(QStringLiteral("CustomerPageHouseAccountBillingDay"));
    m_day->setFixedWidth(kit::w(160));
    auto* dayOfMonth = new QLabel(say("pos.customerPage.houseAccount.dayOfMonth"), m_rows);
    setTextSize(dayOfMonth, 22);
    line("pos.customerPage.houseAccount.billingDate", m_day, dayOfMonth);
    m_number = new TapBox([this] { runFor(this, onEditAccountNumber()); }, m_rows);
    m_number->setObjectName(QStringLiteral("CustomerPageHouseAccountNumber"));
    m_number->setFixedWidth(kit::w(300));
    line("pos.customerPage.houseAccount.accountNumber", m_number);
    follow();
}

void CustomerPageHouseAccount::lookUp()
{
    if (!m_edited) return;
    const Customer& c = m_edited->record();
    // The limit is read from the record only when the customer changes. A repeated look-up for the
    // same customer, as after opening an account, keeps a limit entered here. It has to be set
    // before startLookup(), whose redraw shows it.
    if (c.id != m_forId) {
        m_forId = c.id;
        m_creditLimit = c.houseAccountTotalCreditLimit.value_or(0);
    }
    const int number = startLookup();
    runFor(this, runLookup(c.id.value_or(QString()), number));
}

QCoro::Task<> CustomerPageHouseAccount::runLookup(QString id, int number)
{
    std::optional<HouseAccountInfo> account;
    try {
        auto looking = HouseAccountService::getHouseAccountById(id);
        account = co_await guardedBy(this, looking);
    } catch (const std::exception&) {
        account.reset();  // counts as no account
    }
    // Nothing is stored before this check, so an outdated answer or failure leaves the state of
    // the newer look-up alone.
    if (!isNewest(number)) co_return;
    m_hasAccount = account.has_value();
    // With an account the switch is hidden and the rows show. Without one the switch comes back
    // and has to be off.
    if (!m_hasAccount) m_switchOn = false;
    redraw();
}

QCoro::Task<> CustomerPageHouseAccount::onToggle()
{
    // The steps go from passcode to confirmation to cloud update, and each one can end the action
    // with nothing changed. The record is tested again after each wait.
    auto gate = PosStaffPasscode::checkPermission(m_context, {StaffPermission::createHouseAccount});
    const bool passed = co_await guardedBy(this, gate);
    if (!passed || !m_edited) co_return;
    auto* alert = new ConfirmAlert(m_context, say("pos.customerPage.houseAccount.toggleAlert"));
    auto confirming = alert->ask();
    const std::optional<bool> yes = co_await guardedBy(this, confirming);
    if (!yes || !*yes || !m_edited) co_return;
    // The flag is set on a copy for the request. The record on the page gets it only after the
    // answer 200.
    Customer opening = m_edited->record();
    opening.houseAccountStatus = true;
    CloudService cloud;
    auto updating = cloud.updateCustomer(opening, true);
    const CustomResponse answer = co_await guardedBy(this, updating);
    if (!m_edited) co_return;
    if (answer.code != 200) {
        // Refused: said so, and the switch and the flag stay off.
        m_switchOn = false;
        redraw();
        InfoAlert::show(m_context, failureText(answer.message));
        co_return;
    }
    m_switchOn = true;
    // Copied again after the wait and not taken from the copy that was sent, so edits applied
    // during the request are kept.
    Customer next = m_edited->record();
    next.houseAccountStatus = true;
    m_edited->replace(next);
    // The id is unchanged, so changed() starts no look-up by itself. This one fetches the new
    // account, after which the rows take the place of the switch.
    lookUp();
}

QCoro::Task<> CustomerPageHouseAccount::onEditCreditLimit()
{
    auto gate = PosStaffPasscode::checkPermission(m_context, {StaffPermission::editHouseAccountCreditLimit});
    const bool passed = co_await guardedBy(this, gate);
    if (!passed || !m_edited) co_return;
    NumberInputPopup::Options options;
    const std::optional<double> current = m_edited->record().creditLimit;
    if (current) options.initValue = NumberInputValue(*current);
    auto* popup = new NumberInputPopup(m_context, say("pos.customerPage.houseAccount.creditLimit"),
                                       NumberInputPopup::Kind::Money, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guardedBy(this, asking);
    // A popup closed without an entry leaves the limit as it was.
    if (!entry || !m_edited) co_return;
    // Set before replace(), because the redraw that replace() sets off shows this member and not
    // the record's field.
    m_creditLimit = entry->number;
    Customer next = m_edited->record();
    next.creditLimit = entry->number;
    m_edited->replace(next);
}

QCoro::Task<> CustomerPageHouseAccount::chooseBillingDay()
{
    auto* menu = new CustomerChoiceMenu(m_day, billingDayLabels(), QStringLiteral("CustomerPageBillingDay_"));
    auto asking = menu->ask();
    const std::optional<int> chosen = co_await guardedBy(this, asking);
    // A menu closed without a day changes nothing, so it asks for no passcode.
    if (!chosen) co_return;
    // The menu answers with an index counted from 0, so index 14 is the 15th. The passcode is
    // asked for in the next step, once a day has been chosen.
    auto changing = onBillingDateChange(*chosen + 1);
    co_await guardedBy(this, changing);
}

QCoro::Task<> CustomerPageHouseAccount::onBillingDateChange(std::optional<int> day)
{
    auto gate = PosStaffPasscode::checkPermission(m_context, {StaffPermission::editHouseAccountBillingDate});
    const bool passed = co_await guardedBy(this, gate);
    if (!passed || !day || !m_edited) co_return;
    Customer next = m_edited->record();
    // Both date fields receive the day. The box on the page is filled from houseAccountReportDate.
    next.houseAccountReportDate = *day;
    next.reportDate = *day;
    m_edited->replace(next);
}

QCoro::Task<> CustomerPageHouseAccount::onEditAccountNumber()
{
    auto gate = PosStaffPasscode::checkPermission(m_context, {StaffPermission::editHouseAccountNumber});
    const bool passed = co_await guardedBy(this, gate);
    if (!passed || !m_edited) co_return;
    NumberInputPopup::Options options;
    options.initValue = NumberInputValue(m_edited->record().houseAccountNumber.value_or(QString()));
    auto* popup = new NumberInputPopup(m_context, say("pos.customerPage.houseAccount.editHouseAccount"),
                                       NumberInputPopup::Kind::Text, options);
    auto asking = popup->ask();
    const std::optional<NumberInputEntry> entry = co_await guardedBy(this, asking);
    if (!entry || !m_edited) co_return;
    Customer next = m_edited->record();
    // Taken as text, so leading zeros in an account number are kept.
    next.houseAccountNumber = entry->text;
    m_edited->replace(next);
}

void CustomerPageHouseAccount::redraw()
{
    // The switch and the rows exclude each other: a customer without an account sees the switch,
    // one with an account sees the rows, and neither shows during a look-up.
    m_body->setVisible(!m_waiting);
    m_switch->setVisible(!m_hasAccount);
    m_switch->setChecked(m_switchOn);
    m_rows->setVisible(m_hasAccount);
    if (!m_edited) return;
    const Customer& c = m_edited->record();
    // An unknown balance shows as empty text and not as a zero amount.
    m_balance->setText(c.houseAccountCurrentBalance ? MathUtils::currencyFormat(*c.houseAccountCurrentBalance)
                                                    : QString());
    m_limit->setText(MathUtils::currencyFormat(m_creditLimit));
    const auto day = shownBillingDay(c.houseAccountReportDate);
    // shownBillingDay() gives 1 to 21 or nothing, so the index stays within the 21 labels.
    m_day->setText(day ? billingDayLabels()[*day - 1] : QString());
    m_number->setText(c.houseAccountNumber.value_or(QString()));
}

// ---- membership ----

CustomerPageUpdateMemberCard::CustomerPageUpdateMemberCard(const PageContext& context, EditedCustomer* edited)
    : OverlayOf(context), m_edited(edited)
{
    setObjectName(QStringLiteral("CustomerPageUpdateMemberCard"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kit::h(30));
    column->setSpacing(kit::h(24));
    // The header's action ends the dialog without touching the record. Only the confirm button
    // goes on to onUpdateCardNumber().
    m_header = new DialogHeader(
        objectName(), {kit::h(80), 30, QFont::Normal, 30}, [this] { finish(); }, this);
    m_header->setTitle(say("pos.customerPage.membership.updateCard"));
    column->addWidget(m_header);
    auto* hint = new QLabel(say("pos.customerPage.membership.updateCardHint"), this);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    setTextSize(hint, 30);
    column->addWidget(hint);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("CustomerPageUpdateMemberCardField"));
    m_field->setClearButtonEnabled(true);
    m_field->setFixedHeight(kit::h(60));
    setKind(m_field, "outlinedField");
    setTextSize(m_field, 24);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(kit::w(40), 0, kit::w(40), 0);
    fieldRow->addWidget(m_field);
    column->addLayout(fieldRow);
    ButtonOptions confirm;
    confirm.label = say("pos.customerPage.confirm");
    confirm.width = kit::w(300);
    confirm.height = kit::h(60);
    confirm.fontSize = 24;
    confirm.action = [this] { onUpdateCardNumber(); };
    auto* button = new Button(confirm, this);
    button->setObjectName(QStringLiteral("CustomerPageUpdateMemberCardConfirm"));
    column->addWidget(button, 0, Qt::AlignHCenter);
}

QSize CustomerPageUpdateMemberCard::sizeHint() const
{
    // The larger of 30 % of the screen's width and 776 design units.
    return sizeForWidth(std::max(qRound(0.3 * kit::screenSize().width()), kit::w(776)));
}

void CustomerPageUpdateMemberCard::onUpdateCardNumber()
{
    // Several taps within 300 ms count as one. The field is read when the pause ends, so text
    // changed just after the tap is included.
    Debouncer::run(kConfirmTag, 300, this, [this] {
        if (m_edited) {
            Customer next = m_edited->record();
            next.vipCardID = m_field->text();
            m_edited->replace(next);
        }
        // Answered after the record has been replaced, so whoever waits for the dialog finds the
        // new card number already in place.
        answer(true);
    });
}

void CustomerPageUpdateMemberCard::applyTheme(const AppTheme& theme)
{
    setKind(this, "card");
    m_header->applyTheme(theme.primary);
}

QString CustomerPageCustomerMembership::maskedCard(const std::optional<QString>& vipCardID)
{
    if (!vipCardID || vipCardID->isEmpty()) return {};
    // Only the end of the number is shown: 12345678 becomes ****5678.
    return QStringLiteral("****") + vipCardID->right(4);
}

CustomerPageCustomerMembership::CustomerPageCustomerMembership(const PageContext& context, EditedCustomer* edited,
                                                               QWidget* parent)
    : CustomerPageAccountSection(context, edited, QStringLiteral("CustomerPageCustomerMembership"), parent)
{
    // Only an enrolment turns the switch on.
    QVBoxLayout* rows = buildHead(
        "pos.customerPage.membership.title", 29, QStringLiteral("CustomerPageMembershipSwitch"),
        [this] { return m_enrolled; }, [this] { runFor(this, onToggle()); });
    auto* levelRow = new QHBoxLayout;
    levelRow->setSpacing(labelGap());
    levelRow->addWidget(rowLabel(say("pos.customerPage.membership.membershipLevel"), m_rows), 0, Qt::AlignTop);
    auto* levelColumn = new QVBoxLayout;
    m_level = new QLabel(m_rows);
    m_level->setObjectName(QStringLiteral("CustomerPageMembershipLevel"));
    // The level's name comes from the account, so it is shown as plain text without reading markup
    // in it.
    m_level->setTextFormat(Qt::PlainText);
    setKind(m_level, "primaryText");
    setTextSize(m_level, 22, QFont::DemiBold);
    levelColumn->addWidget(m_level);
    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(kit::w(12));
    auto caption = [&](const char* key) {
        auto* l = new QLabel(say(key), m_rows);
        setTextSize(l, 20);
        amounts->addWidget(l);
    };
    caption("pos.customerPage.membership.balance");
    m_balance = new QLabel(m_rows);
    m_balance->setObjectName(QStringLiteral("CustomerPageMembershipBalance"));
    setTextSize(m_balance, 20, QFont::DemiBold);
    amounts->addWidget(m_balance);
    amounts->addSpacing(kit::w(24));
    caption("pos.customerPage.membership.point");
    m_points = new QLabel(m_rows);
    m_points->setObjectName(QStringLiteral("CustomerPageMembershipPoints"));
    setTextSize(m_points, 20, QFont::DemiBold);
    amounts->addWidget(m_points);
    amounts->addStretch(1);
    levelColumn->addLayout(amounts);
    levelRow->addLayout(levelColumn, 1);
    rows->addLayout(levelRow);

    auto* cardRow = new QHBoxLayout;
    cardRow->setSpacing(labelGap());
    cardRow->addWidget(rowLabel(say("pos.customerPage.membership.memberCard"), m_rows), 0, Qt::AlignTop);
    auto* cardColumn = new QVBoxLayout;
    cardColumn->setSpacing(kit::h(12));
    m_card = new TapBox([this] { onEditMemberCard(); }, m_rows);
    m_card->setObjectName(QStringLiteral("CustomerPageMembershipCard"));
    m_card->setFixedWidth(kit::w(500));
    cardColumn->addWidget(m_card);
    ButtonOptions reload;
    reload.label = say("pos.customerPage.membership.reloadRedeem");
    reload.height = kit::h(56);
    reload.fontSize = 22;
    reload.action = [this] { onReload(); };
    auto* reloadButton = new Button(reload, m_rows);
    reloadButton->setObjectName(QStringLiteral("CustomerPageMembershipReload"));
    reloadButton->setFixedWidth(kit::w(500));
    cardColumn->addWidget(reloadButton);
    cardRow->addLayout(cardColumn);
    cardRow->addStretch(1);
    rows->addLayout(cardRow);
    // Comes last, since it starts the look-up that redraws the labels made above.
    follow();
}

void CustomerPageCustomerMembership::lookUp()
{
    if (!m_edited) return;
    // Remembered before the look-up starts, so that later changes of the same customer do not
    // start another one.
    m_forId = m_edited->record().id;
    const int number = startLookup();
    runFor(this, runLookup(m_forId.value_or(QString()), number));
}

QCoro::Task<> CustomerPageCustomerMembership::runLookup(QString id, int number)
{
    std::optional<RewardCustomerInfo> account;
    try {
        auto looking = RewardCustomerService::getRewardCustomerById(id);
        account = co_await guardedBy(this, looking);
    } catch (const std::exception&) {
        account.reset();  // counts as no membership
    }
    // As with the house account, an outdated answer ends here and stores nothing.
    if (!isNewest(number)) co_return;
    m_account = account;
    // A customer without a membership gets the switch back in its off position. With one, redraw()
    // hides the switch.
    if (!m_account) m_enrolled = false;
    redraw();
}

QCoro::Task<> CustomerPageCustomerMembership::onToggle()
{
    if (!m_edited) co_return;
    auto* alert = new ConfirmAlert(m_context, say("pos.customerPage.membership.toggleAlert"));
    alert->setDismissible(true);
    auto confirming = alert->ask();
    const std::optional<bool> yes = co_await guardedBy(this, confirming);
    // Unlike the house account, the enrolment asks for no passcode, only for this confirmation.
    if (!yes || !*yes || !m_edited) co_return;
    auto enrolling = RewardCustomerService::createRewardCustomer(m_edited->record().id.value_or(QString()));
    const CustomResponse answer = co_await guardedBy(this, enrolling);
    // A refusal is shown and leaves m_enrolled alone, so the switch stays off.
    if (answer.code != 200) {
        InfoAlert::show(m_context, answer.message.value_or(QString()));
        co_return;
    }
    m_enrolled = true;
    // The enrolment does not change the record, so nothing else would trigger a look-up. Level,
    // balance and points come from this one.
    lookUp();
}

void CustomerPageCustomerMembership::onEditMemberCard()
{
    // A second tap within 200 ms restarts the pause, so a double tap opens one dialog.
    Debouncer::run(kEditCardTag, 200, this, [this] { runFor(this, showMemberCardDialog()); });
}

QCoro::Task<> CustomerPageCustomerMembership::showMemberCardDialog()
{
    auto* dialog = new CustomerPageUpdateMemberCard(m_context, m_edited);
    auto asking = dialog->ask();
    // The answer is not needed, because the dialog writes the card number into the record itself
    // and changed() redraws the section.
    co_await guardedBy(this, asking);
}

void CustomerPageCustomerMembership::onReload()
{
    Debouncer::run(kReloadTag, 200, this, [this] { runFor(this, leaveForMembership()); });
}

QCoro::Task<> CustomerPageCustomerMembership::leaveForMembership()
{
    if (!m_edited) co_return;
    auto* alert = new ConfirmAlert(m_context, say("pos.customerPage.leavePageAlert"));
    alert->setDismissible(true);
    auto confirming = alert->ask();
    const std::optional<bool> save = co_await guardedBy(this, confirming);
    if (!m_edited) co_return;
    // Declining the save still leads to the membership page, without a request. A save that fails
    // shows its message and stays here.
    if (save && *save) {
        // What is still typed goes with the save.
        m_edited->flush();
        CloudService cloud;
        auto updating = cloud.updateCustomer(m_edited->record());
        const CustomResponse answer = co_await guardedBy(this, updating);
        if (answer.code != 200) {
            InfoAlert::show(m_context, failureText(answer.message));
            co_return;
        }
        auto* saved = new StatusAlert(m_context, StatusAlert::Kind::Successful, QStringLiteral("Save"));
        auto telling = saved->ask();
        // Waits for the notice to end, so that it is not covered by the next page.
        co_await guardedBy(this, telling);
    }
    if (m_edited && m_context.router) m_context.router->push(CardOrderMembershipRoute(m_edited->record().id));
}

void CustomerPageCustomerMembership::redraw()
{
    m_body->setVisible(!m_waiting);
    m_switch->setVisible(!m_account);
    m_switch->setChecked(m_enrolled);
    m_rows->setVisible(m_account.has_value());
    if (!m_edited) return;
    // An empty account stands in when there is none. The texts can then be set without further
    // checks while the rows are hidden.
    const RewardCustomerInfo a = m_account.value_or(RewardCustomerInfo{});
    m_level->setText(a.rewardLv ? a.rewardLv->name : QString());
    m_balance->setText(MathUtils::currencyFormat(a.prepaidAmt.value_or(0)));
    // Points are shown as whole numbers, so 12.5 appears as 13.
    m_points->setText(QString::number(qRound64(a.points.value_or(0))));
    // The card number comes from the edited record and not from the looked-up account, so a number
    // just entered in the dialog shows before it is saved.
    m_card->setText(maskedCard(m_edited->record().vipCardID));
}

// ---- form ----

CustomerPageCustomerForm::CustomerPageCustomerForm(const PageContext& context, EditedCustomer* edited, QWidget* parent)
    : QWidget(parent), m_context(context), m_edited(edited)
{
    setObjectName(QStringLiteral("CustomerPageCustomerForm"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kit::h(24));
    // The phone rows get a container of their own, so follow() can append rows without counting
    // the other items of the form.
    auto* phones = new QWidget(this);
    m_phones = new QVBoxLayout(phones);
    m_phones->setContentsMargins(0, 0, 0, 0);
    m_phones->setSpacing(kit::h(16));
    m_column->addWidget(phones);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(labelGap());
    auto* nameLabel = rowLabel(say("pos.customerPage.name"), this, true);
    nameRow->addWidget(nameLabel);
    // The name, like the other single fields, only says how its text goes into a record. The input
    // takes care of the pause, and follow() brings the value back.
    m_first = new CustomerPageFormTextInput(
        edited, kit::w(397.5), kit::h(50), QStringLiteral("fName"), QStringLiteral("Guest"),
        [](Customer& c, const QString& t) { c.fName = t; }, this);
    m_last = new CustomerPageFormTextInput(
        edited, kit::w(397.5), kit::h(50), QStringLiteral("lName"), QString(),
        [](Customer& c, const QString& t) { c.lName = t; }, this);
    nameRow->addWidget(m_first);
    nameRow->addSpacing(kit::w(30) - labelGap());
    nameRow->addWidget(m_last);
    nameRow->addStretch(1);
    m_column->addLayout(nameRow);

    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(labelGap());
    addressRow->addWidget(rowLabel(say("pos.customerPage.address"), this), 0, Qt::AlignTop);
    m_address = new CustomerPageCustomerAddress(context, edited, this);
    addressRow->addWidget(m_address, 1);
    m_column->addLayout(addressRow);

    auto* emailRow = new QHBoxLayout;
    emailRow->setSpacing(labelGap());
    emailRow->addWidget(rowLabel(say("pos.customerPage.email"), this));
    m_email = new CustomerPageFormTextInput(
        edited, kit::w(845), kit::h(50), QStringLiteral("email"), QString(),
        [](Customer& c, const QString& t) { c.email = t; }, this);
    emailRow->addWidget(m_email);
    emailRow->addStretch(1);
    m_column->addLayout(emailRow);

    auto* noteRow = new QHBoxLayout;
    noteRow->setSpacing(labelGap());
    noteRow->addWidget(rowLabel(say("pos.customerPage.screenNote"), this), 0, Qt::AlignTop);
    m_note = new QPlainTextEdit(this);
    m_note->setObjectName(QStringLiteral("CustomerPageScreenNote"));
    m_note->setFixedSize(kit::w(845), kit::h(200));
    setKind(m_note, "outlinedField");
    setTextSize(m_note, 22);
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when the code sets the text, and this editor has no signal for
        // typing alone. follow() raises the property around its own write, which keeps that write
        // from being scheduled as an edit.
        if (!m_edited || m_note->property("following").toBool()) return;
        const QString text = m_note->toPlainText();
        // The text is stored as a JSON string, the form that notesOf() reads back.
        m_edited->schedule(QStringLiteral("note"), 500, [text](Customer& c) { c.notes = Json(text.toStdString()); });
    });
    noteRow->addWidget(m_note);
    noteRow->addStretch(1);
    m_column->addLayout(noteRow);
    // This stretch must stay the last item, as the account sections are inserted in front of it.
    m_column->addStretch(1);

    connect(edited, &EditedCustomer::changed, this, [this] { follow(); });
    // The record may have been loaded before the form was made, so the fields are filled once
    // without waiting for a signal.
    follow();
}

void CustomerPageCustomerForm::setExistingCustomer(bool existing)
{
    // Repeated calls with the same value must not build the sections again, since each new section
    // starts a look-up.
    if (existing == m_existing) return;
    m_existing = existing;
    if (existing && !m_houseAccount) {
        // The sections exist only for an existing customer. Each goes in front of the stretch,
        // which puts the membership above the house account.
        m_membership = new CustomerPageCustomerMembership(m_context, m_edited, this);
        m_column->insertWidget(m_column->count() - 1, m_membership);
        m_houseAccount = new CustomerPageHouseAccount(m_context, m_edited, this);
        m_column->insertWidget(m_column->count() - 1, m_houseAccount);
    } else if (!existing && m_houseAccount) {
        // Deleting clears the guarded pointers, so a later call finds no section and builds both
        // again.
        delete m_membership.data();
        delete m_houseAccount.data();
    }
}

void CustomerPageCustomerForm::follow()
{
    if (!m_edited) return;
    const Customer& c = m_edited->record();
    while (m_phoneRows.size() > c.phoneNumbers.size()) delete m_phoneRows.takeLast();
    // A new row gets the present number of rows as its index, so row and phone number share the
    // same place without gaps.
    while (m_phoneRows.size() < c.phoneNumbers.size()) {
        auto* row = new CustomerPageCustomerPhoneInput(m_context, m_edited, int(m_phoneRows.size()), this);
        m_phones->addWidget(row);
        m_phoneRows << row;
    }
    // All rows read their numbers again, because a removal in the middle moves the later ones.
    for (auto* row : m_phoneRows) row->follow();
    // setValue() ignores a value it was given before, so a change made elsewhere does not
    // overwrite a name or email still in its pause.
    m_first->setValue(c.fName);
    m_last->setValue(c.lName);
    m_email->setValue(c.email);
    const QString notes = notesOf(c);
    // Setting the text moves the cursor to the start, so it is done only when the record differs
    // from what the editor shows.
    if (m_note->toPlainText() != notes) {
        // Raised before the write because textChanged is sent during setPlainText(), and lowered
        // right after it so that typing counts again.
        m_note->setProperty("following", true);
        m_note->setPlainText(notes);
        m_note->setProperty("following", false);
    }
}
