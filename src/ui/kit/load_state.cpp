/*
 * Switches one page area between a busy view, the page's content and the empty and failure views,
 * all held in one stacked layout. begin() numbers a load and starts its time bound; finish() and
 * fail() first check that number, then stop the bound and hand the new phase to setPhase(), which
 * picks the view and emits phaseChanged. Once a load has answered, later loads and failures leave
 * the content in sight. The empty and failure views may be made late, so registered looks are run
 * again when one appears.
 */
#include "ui/kit/load_state.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "platform/run_for.h"
#include "providers/event_clock.h"
#include "services/http/client/network_guard.h"
#include "ui/kit/failure_notice.h"
#include "ui/kit/spinner.h"
#include "ui/kit/style.h"
#include "ui/kit/ui_clock.h"
#include "utils/screen_scaling.h"
#include "utils/translator.h"

namespace {

QLabel* plainLabel(QWidget* parent, const char* name, const char* kind)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setKind(label, kind);
    return label;
}

QPushButton* retryButton(QWidget* parent, const char* name, LoadState* state)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    setKind(button, "primaryButton");
    // A touch target, at the design size of the other buttons.
    button->setMinimumSize(qRound(ScreenScaling::r(180)), qRound(ScreenScaling::r(56)));
    setTextSize(button, 20, QFont::DemiBold);
    button->setText(Translator::tr(QStringLiteral("retry")));
    QObject::connect(button, &QPushButton::clicked, state, &LoadState::retry);
    return button;
}
}  // namespace

LoadFailure::LoadFailure(const std::exception_ptr& error, QString message)
    : message(std::move(message)), refused(networkguard::isRefusal(error))
{
}

LoadFailure::LoadFailure(const RunFailure& failure, QString message) : LoadFailure(failure.error, std::move(message)) {}

LoadState::LoadState(QWidget* content, QWidget* parent, Views views) : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("LoadState"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_busyView = new QWidget(this);
    auto* busy = new QVBoxLayout(m_busyView);
    m_spinner = new Spinner(m_busyView);
    m_spinner->setObjectName(QStringLiteral("LoadStateSpinner"));
    busy->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_contentBox = new QWidget(this);
    auto* box = new QVBoxLayout(m_contentBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    if (m_content) box->addWidget(m_content, 1);

    m_stack->addWidget(m_busyView);
    m_stack->addWidget(m_contentBox);
    // The stack made the busy view current when it was added first, so an idle state has to select
    // the content itself.
    m_stack->setCurrentWidget(m_contentBox);
    // Made now, the failure's views count in the state's size from the start: a layout that
    // gives the state no more than its size keeps the same room before and after a failure.
    if (views == Views::Made) {
        emptyLabel();
        makeFailureViews();
    }
}

LoadState::~LoadState()
{
    stopBound();
}

void LoadState::setContent(QWidget* content)
{
    if (!content || content == m_content) return;
    m_content = content;
    static_cast<QVBoxLayout*>(m_contentBox->layout())->addWidget(content, 1);
}

void LoadState::setEmptyText(const QString& text)
{
    m_emptyText = text;
    emptyLabel()->setText(text);
}

QLabel* LoadState::emptyLabel()
{
    if (!m_emptyLabel) {
        m_emptyLabel = plainLabel(this, "LoadStateEmpty", "mutedText");
        setTextSize(m_emptyLabel, 18);
        m_emptyLabel->setText(m_emptyText);
        m_stack->addWidget(m_emptyLabel);
        // Runs after the label's own kind and size are set, so a look has the last word.
        // m_emptyLabel is already assigned, so a look that calls emptyLabel() gets this label
        // instead of making a second.
        applyLooks();
    }
    return m_emptyLabel;
}

void LoadState::addLook(std::function<void(LoadState&)> look)
{
    look(*this);
    m_looks.push_back(std::move(look));
}

void LoadState::applyLooks()
{
    // Each look runs over the whole state again, not just the new view, so it must bear repeating
    // and cope with views that do not exist yet.
    for (const auto& look : m_looks) look(*this);
}

void LoadState::makeFailureViews()
{
    // m_failedView stands for the whole set: the strip, both texts and both buttons are made
    // together, so a non-null value lets setPhase() and retranslate() use all of them.
    if (m_failedView) return;
    m_strip = new QWidget(m_contentBox);
    m_strip->setObjectName(QStringLiteral("LoadStateStrip"));
    auto* strip = new QHBoxLayout(m_strip);
    m_stripText = plainLabel(m_strip, "LoadStateStripText", "errorText");
    m_stripText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextSize(m_stripText, 18);
    strip->addWidget(m_stripText, 1);
    m_stripRetry = retryButton(m_strip, "LoadStateStripRetry", this);
    strip->addWidget(m_stripRetry);
    m_strip->hide();
    static_cast<QVBoxLayout*>(m_contentBox->layout())->insertWidget(0, m_strip);

    m_failedView = new QWidget(this);
    m_failedView->setObjectName(QStringLiteral("LoadStateFailed"));
    auto* failed = new QVBoxLayout(m_failedView);
    failed->addStretch(1);
    m_failedText = plainLabel(m_failedView, "LoadStateFailedText", "errorText");
    setTextSize(m_failedText, 18);
    failed->addWidget(m_failedText);
    failed->addSpacing(qRound(ScreenScaling::r(16)));
    m_retryButton = retryButton(m_failedView, "LoadStateRetry", this);
    failed->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    failed->addStretch(1);
    m_stack->addWidget(m_failedView);
    applyLooks();
}

void LoadState::setSpinnerColor(const QColor& color)
{
    m_spinner->setColor(color);
}

int LoadState::begin()
{
    ++m_load;
    stopBound();
    const int load = m_load;
    QPointer<LoadState> self(this);
    // The number is captured by value, so a bound overtaken by a newer begin() does nothing.
    // Running out does not retire the number: if load 3 times out and finish(false, 3) comes
    // later, it still counts and the data replaces the failure.
    m_bound = uiClock()->start("load bound", m_boundMs, false, [self, load] {
        if (self && self->m_load == load && self->m_phase == Phase::Loading) self->fail();
    });
    setPhase(Phase::Loading);
    return load;
}

void LoadState::finish(bool empty, int load)
{
    // After two begin() calls returning 1 and 2, finish(false, 1) is dropped and finish(false, 2)
    // counts; so does the default 0, which stands for whichever load is current.
    if (!counts(load)) return;
    stopBound();
    // An empty answer counts as data too, so a failure after it shows the strip over the content,
    // not the full failure view.
    m_hadData = true;
    setPhase(empty && !m_emptyText.isEmpty() ? Phase::Empty : Phase::Loaded);
}

void LoadState::fail(const LoadFailure& failure, int load)
{
    // The failure is told here, in place: the order-server client's alert for it stays unsaid,
    // also when this load was already overtaken or had run out of time.
    failure_notice::spoke();
    // A bare, unnumbered failure on top of one already shown is dropped, so it cannot wipe a more
    // telling message; one with a message or a refusal replaces what is shown.
    if (!counts(load) || (load == 0 && m_phase == Phase::Failed && failure.message.isEmpty() && !failure.refused))
        return;
    stopBound();
    m_failure = failure;
    setPhase(Phase::Failed);
}

void LoadState::retry()
{
    if (m_retry) m_retry();
}

QString LoadState::failureText() const
{
    // What was refused here is not there to be had, whatever the page says of a failed load.
    if (m_failure.refused) return networkguard::refusalText();
    return m_failure.message.isEmpty() ? Translator::tr(QStringLiteral("loadState.failed")) : m_failure.message;
}

void LoadState::stopBound()
{
    if (m_bound) m_bound->cancel();
    m_bound.reset();
}

void LoadState::setPhase(Phase phase)
{
    m_phase = phase;
    const bool failed = phase == Phase::Failed;
    // The failure's words only once there is one: a wrapped text is measured at every layout of
    // the state, shown or not.
    if (failed) {
        makeFailureViews();
        showFailureText();
    }
    if (m_failedView) {
        // A load refused here would be refused again: no Retry for it.
        const bool canRetry = m_retry && !(failed && m_failure.refused);
        m_retryButton->setVisible(canRetry);
        m_stripRetry->setVisible(canRetry);
        // Kept data stays in sight under the strip; without any, the failure takes the data's place.
        m_strip->setVisible(failed && m_hadData);
    }
    switch (phase) {
        case Phase::Idle:
        case Phase::Loaded:
            m_stack->setCurrentWidget(m_contentBox);
            break;
        case Phase::Loading:
            // With earlier data or placeholders the content stays up, the strip already hidden
            // above; without either the spinner shows, also on a retry after a failed first load.
            m_stack->setCurrentWidget(m_hadData || m_placeholders ? m_contentBox : m_busyView);
            break;
        case Phase::Empty:
            m_stack->setCurrentWidget(emptyLabel());
            break;
        case Phase::Failed:
            m_stack->setCurrentWidget(m_hadData ? m_contentBox : m_failedView);
            break;
    }
    // Sent last, so listeners find the view already switched. It is also sent when the phase is
    // the same as before, as with two begin() calls in a row.
    emit phaseChanged(phase);
}

void LoadState::retranslate()
{
    if (!m_failedView) return;
    m_retryButton->setText(Translator::tr(QStringLiteral("retry")));
    m_stripRetry->setText(Translator::tr(QStringLiteral("retry")));
    // The kit's and the refusal's words are fetched anew; a page's own message stays as it was
    // given.
    if (m_phase == Phase::Failed) showFailureText();
}

void LoadState::showFailureText()
{
    m_stripText->setText(failureText());
    m_failedText->setText(failureText());
}

void LoadState::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
