#pragma once

// Where a page's loaded data shows: the spinner while it loads, the data once it came, an empty
// text when there was none, and the failure with a Retry button when the load failed or did not
// answer in time (no Retry for a load refused here). A failure after a good load keeps that data
// on screen under a failure strip.
//
//   m_load = new LoadState(list, this);
//   m_load->setRetry([this] { reload(); });
//   void reload() { m_load->begin(); run(fetch, [this](auto rows) { draw(rows); m_load->finish(rows.isEmpty()); },
//                                        [this](const RunFailure& f) { m_load->fail(f); }); }
//
// The time bound runs on the kit's clock (ui/kit/ui_clock.h), so tests move it by hand.

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

class EventTimer;
class QLabel;
class QPushButton;
class QStackedLayout;
class Spinner;
struct RunFailure;

// Why a load failed: the page's words (none: the kit's) and, read from the work's error, whether
// the load was refused here (networkguard::isRefusal), so that it can never succeed: that failure
// shows the refusal's own words and no Retry.
struct LoadFailure {
    LoadFailure() = default;
    LoadFailure(QString message) : message(std::move(message)) {}
    LoadFailure(const std::exception_ptr& error, QString message = {});
    LoadFailure(const RunFailure& failure, QString message = {});

    QString message;
    bool refused = false;
};

class LoadState : public QWidget {
    Q_OBJECT
public:
    enum class Phase { Idle, Loading, Loaded, Empty, Failed };

    // Whether the empty text and the failure's views are made with the state, or once first
    // needed. Made later they do not count in the state's size until then; where the state has
    // more room than it asks for (a page's stretching part) that changes nothing, and most loads
    // answer, so the hidden widgets' style pass as the page is shown is saved.
    enum class Views { Made, OnDemand };

    // `content` is the page's data view; the load state takes it.
    explicit LoadState(QWidget* content, QWidget* parent = nullptr, Views views = Views::Made);
    ~LoadState() override;

    // How long a load may go unanswered before it counts as failed.
    static constexpr int kDefaultBoundMs = 15000;
    void setBoundMs(int ms) { m_boundMs = ms; }
    int boundMs() const { return m_boundMs; }

    // What Retry does; usually the page's own load, which calls begin() again.
    void setRetry(std::function<void()> retry) { m_retry = std::move(retry); }
    // The text in place of the data when a load brought nothing (none: no empty look, the data
    // view shows as it is).
    void setEmptyText(const QString& text);
    void setSpinnerColor(const QColor& color);
    // The data view draws placeholders of its own while the first load runs: it shows instead of
    // the spinner.
    void setPlaceholders(bool placeholders) { m_placeholders = placeholders; }

    // A load starts; the answer of any load begun before this one no longer counts. Returns the
    // load's number for finish()/fail() of a load that may be overtaken.
    int begin();
    // The load answered; `empty` shows the empty text in place of the data.
    void finish(bool empty = false, int load = 0);
    // The load failed: the failure shows where the data would be (over kept data, on a strip).
    void fail(const LoadFailure& failure = {}, int load = 0);
    // Runs the retry action (what the button does).
    void retry();

    Phase phase() const { return m_phase; }
    bool isLoading() const { return m_phase == Phase::Loading; }
    bool hasFailed() const { return m_phase == Phase::Failed; }
    // Whether any load has answered since the load state was made: its data is kept on failure.
    bool hasData() const { return m_hadData; }
    QString failureText() const;
    QWidget* content() const { return m_content; }
    // Where the data view goes: a view made with this as its parent and then given to
    // setContent() is not moved, and a widget moved under the window's sheet is restyled whole.
    QWidget* contentPlace() const { return m_contentBox; }
    // The data view, for a state made without one.
    void setContent(QWidget* content);
    // Made on first use (with Views::OnDemand).
    QLabel* emptyLabel();
    // A look given to the state's own texts and buttons: applied now and to each view the state
    // makes later (the empty text and the failure's are made when first needed).
    void addLook(std::function<void(LoadState&)> look);

signals:
    void phaseChanged(LoadState::Phase phase);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool counts(int load) const { return load == 0 || load == m_load; }
    void setPhase(Phase phase);
    void retranslate();
    void stopBound();
    void showFailureText();
    void makeFailureViews();
    void applyLooks();

    QWidget* m_content;
    QStackedLayout* m_stack;
    QWidget* m_busyView;
    Spinner* m_spinner;
    QLabel* m_emptyLabel = nullptr;
    // The failure's views, made with the first failure.
    QWidget* m_failedView = nullptr;
    QLabel* m_failedText = nullptr;
    QPushButton* m_retryButton = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_stripText = nullptr;
    QPushButton* m_stripRetry = nullptr;
    QWidget* m_contentBox;
    std::vector<std::function<void(LoadState&)>> m_looks;
    std::function<void()> m_retry;
    std::shared_ptr<EventTimer> m_bound;
    QString m_emptyText;
    LoadFailure m_failure;  // no message: the kit's text
    Phase m_phase = Phase::Idle;
    int m_load = 0;
    int m_boundMs = kDefaultBoundMs;
    bool m_hadData = false;
    bool m_placeholders = false;
};
