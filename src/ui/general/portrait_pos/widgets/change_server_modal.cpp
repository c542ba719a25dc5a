/*
 * Shows the store's staff as a sheet of tappable rows and hands the order being edited to the one
 * chosen. A tap on a row starts choose(), which opens the confirmation dialog, waits for its
 * answer and, on a yes, gives the nick name to the taking-order notifier. The nick name is the
 * sole key passed along this path, from the staff data through the row to the order. A cancelled
 * confirmation returns to the open sheet, while a confirmed one closes it, whether or not the
 * change went through.
 */
#include "ui/general/portrait_pos/widgets/change_server_modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/orvo/data/data.h"
#include "providers/taking_order.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/scale.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

using handpos::dpText;
using handpos::px;

// ---- confirmation ----

ChangeServerConfirmDialog::ChangeServerConfirmDialog(const PageContext& context, QString nickName)
    : OverlayOf(context), m_nickName(std::move(nickName))
{
    setObjectName(QStringLiteral("ChangeServerConfirmDialog"));
    setDismissible(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(24), px(32), px(24), px(24));
    column->setSpacing(px(28));
    m_text = handpos::label(this, QStringLiteral("ChangeServerConfirmText"), dpText(16), QFont::Normal);
    m_text->setTextFormat(Qt::RichText);  // the nick name is escaped: only the bold is markup
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    auto* row = new QHBoxLayout;
    row->setSpacing(px(12));
    ButtonOptions cancel;
    cancel.height = px(44);
    cancel.radius = px(25);
    cancel.color = kit::white;
    cancel.borderColor = handpos::withOpacity(kit::grey500, 0.5);
    cancel.textColor = handpos::withOpacity(kit::black, 0.87);
    cancel.fontSize = dpText(16);
    cancel.fontWeight = QFont::Bold;
    // The answer ends the wait in show(): false here, true from the other button, and no value
    // when the dialog is dismissed without a choice.
    cancel.action = [this] { answer(false); };
    auto* cancelButton = new Button(cancel, this);
    cancelButton->setObjectName(QStringLiteral("ChangeServerConfirmCancel"));
    m_cancel = cancelButton;
    // Copying the options after they are filled in keeps both buttons the same height, radius and
    // font. The action is copied too, so it has to be replaced below, or confirming would answer
    // false.
    ButtonOptions confirm = cancel;
    confirm.color = std::nullopt;  // the theme's primary colour
    confirm.borderColor = std::nullopt;
    confirm.textColor = kit::white;
    confirm.action = [this] { answer(true); };
    auto* confirmButton = new Button(confirm, this);
    confirmButton->setObjectName(QStringLiteral("ChangeServerConfirmConfirm"));
    m_confirm = confirmButton;
    row->addWidget(cancelButton, 1);
    row->addWidget(confirmButton, 1);
    column->addLayout(row);
}

QCoro::Task<std::optional<bool>> ChangeServerConfirmDialog::show(PageContext context, QString nickName)
{
    // The arguments are taken by value because this is a coroutine: its frame then owns them,
    // whatever the caller does while the dialog is open.
    auto* dialog = new ChangeServerConfirmDialog(context, std::move(nickName));
    auto asking = dialog->ask();
    const std::optional<bool> answer =
        co_await asking;  // unguarded: not a member; a static helper; touches only its result
    co_return answer;
}

QSize ChangeServerConfirmDialog::sizeHint() const
{
    // Leaves a margin of 32 units on either side and derives the height from the width, since the
    // wrapped text grows taller as it gets narrower. On a screen 400 wide, with px(32) equal to
    // 32, the dialog is 336 wide.
    return sizeForWidth(std::max(1, qRound(kit::screenSize().width()) - 2 * px(32)));
}

void ChangeServerConfirmDialog::retranslate()
{
    // The label renders rich text, so the translated parts and the name are escaped one by one
    // before the bold markup is put around the name. A name such as A&B then shows as typed.
    m_text->setText(text(QStringLiteral("handpos.changeServer.confirmPrefix")).toHtmlEscaped() + QStringLiteral("<b>") +
                    m_nickName.toHtmlEscaped() + QStringLiteral("</b>") +
                    text(QStringLiteral("handpos.changeServer.confirmSuffix")).toHtmlEscaped());
    // The members are declared as QAbstractButton, which has no setLabel(). The casts hold because
    // the constructor stores Button objects in both; another button type there would break them.
    static_cast<Button*>(m_cancel)->setLabel(text(QStringLiteral("handpos.takingOrderPage.cancel")));
    static_cast<Button*>(m_confirm)->setLabel(text(QStringLiteral("handpos.changeServer.confirm")));
}

void ChangeServerConfirmDialog::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::white);
    p.drawRoundedRect(rect(), px(16), px(16));
}

// ---- rows ----

ChangeServerRow::ChangeServerRow(QString nickName, QWidget* parent)
    : QAbstractButton(parent), m_nickName(std::move(nickName))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    // QFont needs a pixel size above zero, hence the lower bound of 1 for very small scales.
    f.setPixelSize(std::max(1, qRound(kit::spf(dpText(16)))));
    f.setBold(true);
    setFont(f);
}

QString ChangeServerRow::initialOf(const QString& nickName)
{
    // Trimming comes first, so a name of nothing but spaces counts as empty and gives the question
    // mark, and " mia" gives "M" instead of a blank circle.
    const QString trimmed = nickName.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper();
}

QSize ChangeServerRow::sizeHint() const
{
    // The height is the circle's 35 units plus 8 above and below, 51 in total. The width is just a
    // hint: paintEvent() works from the actual width.
    return {px(200), px(35) + 2 * px(8)};
}

void ChangeServerRow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = currentTheme().primary;
    if (isDown()) p.fillRect(rect(), handpos::withOpacity(primary, 0.08));
    const int side = px(35);
    // Centred vertically for whatever height the row gets: in a row of 51 with a circle of 35, the
    // top is at 8.
    const QRect circle(0, (height() - side) / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(handpos::withOpacity(primary, 0.5));
    p.drawEllipse(circle);
    p.setFont(font());
    p.setPen(primary);
    p.drawText(circle, Qt::AlignCenter, initialOf(m_nickName));
    p.setPen(kit::black);
    // The name starts 12 units after the circle, at 47, and gets the rest of the row's width.
    const QRect name(side + px(12), 0, width() - side - px(12), height());
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font()).elidedText(m_nickName, Qt::ElideRight, name.width()));
}

// ---- the sheet ----

ChangeServerModal::ChangeServerModal(const PageContext& context) : OverlayOf(context, 0.65, true)
{
    setObjectName(QStringLiteral("ChangeServerModal"));
    setDismissible(false);  // not dragged away: closed by its icon or by a choice
    const int pad = handpos::sheetPadding();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, pad, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(pad, 0, pad, px(8));
    m_title = handpos::label(this, QStringLiteral("ChangeServerTitle"), dpText(18), QFont::Bold);
    header->addWidget(m_title, 1);
    KORIconTextButton::Icon look;
    look.iconColor = handpos::withOpacity(kit::black, 0.54);
    look.iconFontSize = dpText(14);
    auto* close = new KORIconTextButton(
        0xF2BA, [this] { finish(); }, look, this);
    close->setObjectName(QStringLiteral("ChangeServerClose"));
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(handpos::divider(this));

    // listBody() creates the layout and hands it back through this pointer, which has to be set
    // before rows are inserted.
    QBoxLayout* rows = nullptr;
    QWidget* list = handpos::listBody(&rows, Qt::Vertical, QMargins(pad, px(4), pad, pad));
    const auto data = storeData();
    // Without store data the sheet still opens, with an empty list.
    if (data) {
        for (const Staff& staff : data->staffs) {
            auto* row = new ChangeServerRow(staff.nickName, list);
            // The number is the row's index in m_nickNames, counted from 0. It is right because
            // the name is appended after this line.
            row->setObjectName(QStringLiteral("ChangeServerRow-%1").arg(m_nickNames.size()));
            // The name is captured by copy, as the staff reference ends with the loop. It is
            // copied again into the task's lambda, and choose() takes it by value, so it lasts
            // through the waiting.
            connect(row, &QAbstractButton::clicked, this, [this, name = staff.nickName] {
                run([this, name] { return choose(name); }, {}, {}, {.what = QStringLiteral("change server")});
            });
            // Inserting before the last item keeps whatever listBody() placed at the end behind
            // the rows, and the rows stay in the order of the data.
            rows->insertWidget(rows->count() - 1, row);
            m_nickNames.append(staff.nickName);
        }
    }
    auto* scroll = handpos::scrollArea(this, QStringLiteral("ChangeServerList"), list);
    // The list takes the height left under the header. Its minimum is capped so that a long list
    // scrolls: on a screen 1000 high, with px(80) equal to 80, the cap is 570, so a list of 400
    // gets 400 and one of 900 gets 570.
    column->addWidget(scroll, 1);
    // The list's full height, for a sheet that fits its content.
    scroll->setMinimumHeight(std::min(list->sizeHint().height(), qRound(kit::screenSize().height() * 0.65) - px(80)));
}

void ChangeServerModal::retranslate()
{
    m_title->setText(text(QStringLiteral("handpos.changeServer.transferTo")));
}

QCoro::Task<> ChangeServerModal::choose(QString nickName)
{
    // Further taps are ignored while a confirmation or a change is under way, so two dialogs can't
    // be opened from one sheet. The flag is cleared on cancelling; after a confirmed choice the
    // sheet closes with it still set.
    if (m_busy) co_return;
    m_busy = true;
    auto asking = ChangeServerConfirmDialog::show(context(), nickName);
    const std::optional<bool> confirmed = co_await guarded(asking);
    // The empty answer has to be tested before it is dereferenced. isFinished() is asked after the
    // wait because the sheet may have been closed in the meantime, and then the order must not be
    // changed.
    if (!confirmed || !*confirmed || isFinished()) {
        m_busy = false;  // cancelled: the sheet stays as it was
        co_return;
    }
    try {
        auto setting = container().notifier(takingOrderProvider)->setStaff(nickName);
        co_await guarded(setting);
    } catch (const std::exception&) {
        // The order server's failure has been shown by the request layer; the order keeps its server.
    }
    // Reached after success and after a caught failure alike.
    finish();
}
