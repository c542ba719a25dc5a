/*
 * Asks for confirmation before the program quits. Cancel finishes the overlay, while the exit
 * button runs whatever quitAction() holds at that moment. The labels are created empty and get
 * their wording in retranslate().
 */
#include "ui/shared_widgets/exit_warning_view.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

#include "ui/kit/palette.h"
#include "ui/kit/style.h"
#include "ui/kit/theme.h"
#include "ui/shared_widgets/buttons.h"

// Returns a reference to one function shared by all instances, so assigning to it replaces the
// action everywhere. The default asks the event loop to end with code 0; code after the call still
// runs.
std::function<void()>& ExitWarningView::quitAction()
{
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

ExitWarningView::ExitWarningView(const PageContext& context) : OverlayOf(context)
{
    setObjectName(QStringLiteral("ExitWarningView"));
    setDismissible(true);
    setKind(this, "roundCard");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(w(40), h(40), w(40), h(40));
    column->setSpacing(h(40));
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("ExitWarningViewMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    setTextColour(m_message, currentTheme().primary);
    setTextSize(m_message, 42);
    column->addWidget(m_message);
    // One colour serves as both fill and border; none leaves the choice to the button.
    auto option = [&](std::optional<QColor> color, std::function<void()> action) {
        ButtonOptions o;
        o.width = w(300);
        o.height = h(100);
        o.fontSize = 35;
        o.color = color;
        o.borderColor = color;
        o.action = std::move(action);
        return o;
    };
    m_cancel = new Button(option(kit::coolGrey, [this] { finish(); }), this);
    m_cancel->setObjectName(QStringLiteral("ExitWarningViewCancelButton"));
    // The action is looked up on the press, so a replacement also works for a view that is already
    // open.
    m_exit = new Button(option(std::nullopt, [] { quitAction()(); }), this);
    m_exit->setObjectName(QStringLiteral("ExitWarningViewExitButton"));
    auto* row = new QHBoxLayout;
    // Equal stretches keep the pair centred. Before scaling, 300 + 40 + 300 = 640 fits the 720
    // left of the 800 width by the margins.
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addSpacing(w(40));
    row->addWidget(m_exit);
    row->addStretch(1);
    column->addLayout(row);
}

QSize ExitWarningView::sizeHint() const
{
    return sizeForWidth(w(800));
}

void ExitWarningView::retranslate()
{
    m_message->setText(text(QStringLiteral("kiosk.exitWarning.body")));
    m_cancel->setLabel(text(QStringLiteral("kiosk.exitWarning.cancel")));
    m_exit->setLabel(text(QStringLiteral("kiosk.exitWarning.exit")));
}
