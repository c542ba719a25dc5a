#include "ui/general/portrait_pos/pages/guest_num_input_page/guest_num_input_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/general/portrait_pos/widgets/handpos_header_bar.h"
#include "ui/general/portrait_pos/widgets/handpos_look.h"
#include "ui/general/portrait_pos/widgets/number_pads.h"
#include "ui/kit/debounce.h"
#include "ui/kit/icons.h"
#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/shell/router.h"

using handpos::dpText;
using handpos::px;

GuestNumInputPage::GuestNumInputPage(const PageContext& context, GuestNumInputRouteArgs args)
    : Page(context), m_args(std::move(args))
{
    setObjectName(QStringLiteral("GuestNumInputPage"));
    setKind(this, "hhPage");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, px(36));
    column->setSpacing(0);

    HandposHeaderBarUnclickable::Options table;
    table.iconAsset = QStringLiteral("icons/handpos/table.svg");
    table.iconSize = 15;
    table.iconColor = theme().primary;
    table.textKind = "hhPrimaryText";
    table.text = m_args.tableName;
    auto* tableItem = new HandposHeaderBarItem(new HandposHeaderBarUnclickable(table));
    tableItem->setObjectName(QStringLiteral("GuestNumInputTable"));
    HandposHeaderBar::Options bar;
    bar.back = [this] { router().pop(); };
    bar.showStaff = true;
    bar.items = {tableItem};
    column->addWidget(new HandposHeaderBar(context, std::move(bar), this));

    column->addSpacing(h(48));
    auto* person = new QLabel(this);
    person->setPixmap(icons::tinted(QStringLiteral("icons/handpos/person_outline.svg"), px(60), kit::black));
    person->setAlignment(Qt::AlignCenter);
    column->addWidget(person);
    m_title = handpos::label(this, QStringLiteral("GuestNumInputTitle"), dpText(20), QFont::Medium, "hhText");
    m_title->setAlignment(Qt::AlignCenter);
    column->addWidget(m_title);
    column->addSpacing(h(40));
    m_count = handpos::label(this, QStringLiteral("GuestNumInputCount"), dpText(28), QFont::Medium, "hhText");
    m_count->setAlignment(Qt::AlignCenter);
    QFont spaced = m_count->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, px(6));
    m_count->setFont(spaced);
    m_count->setFixedHeight(px(56));
    column->addWidget(m_count);
    column->addStretch(1);

    ConfirmNumberPad::Options pad;
    pad.height = px(400);
    pad.onDigit = [this](const QString& digit) { setTyped(afterDigit(m_typed, digit)); };
    pad.onAction = [this] {
        if (!m_typed.isEmpty()) setTyped(m_typed.chopped(1));
    };
    pad.onConfirm = [this] { confirm(); };
    m_pad = new ConfirmNumberPad(pad, this);
    // Under the header the page is a little short for the whole pad: its keys shrink rather than
    // run into the bottom edge.
    m_pad->setMinimumHeight(px(200));
    m_pad->setMaximumHeight(px(400));
    m_pad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* padRow = new QHBoxLayout;
    padRow->setContentsMargins(px(36), 0, px(36), 0);
    padRow->addWidget(m_pad);
    column->addLayout(padRow);
}

QString GuestNumInputPage::afterDigit(const QString& typed, const QString& digit)
{
    const qint64 value = (typed + digit).left(4).toLongLong();
    return QString::number(std::min<qint64>(value, kMaxGuests));
}

void GuestNumInputPage::setTyped(QString typed)
{
    m_typed = std::move(typed);
    m_count->setText(m_typed);
}

void GuestNumInputPage::confirm()
{
    // Nothing typed: the press does nothing (and takes no throttle window).
    if (m_typed.isEmpty()) return;
    if (!Throttle::allow(kThrottleTag, kThrottleMs)) return;
    router().pop(QVariant(m_typed.toInt()));
}

void GuestNumInputPage::retranslate()
{
    m_title->setText(text(QStringLiteral("handpos.guestNumInputPage.enterNumOfGuest")));
    m_pad->setConfirmLabel(text(QStringLiteral("handpos.guestNumInputPage.save")));
}
