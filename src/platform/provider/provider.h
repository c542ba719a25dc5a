#pragma once

// The provider container: the state that the screens of one window share.
//
// A provider is a constant description (how to build a value and how long it lives); the value
// itself lives in a `ProviderContainer`, one per window, created lazily at its first use. Kinds:
//   StateProvider<T>            a plain value that anyone may replace
//   Provider<T>                 a computed value; `ref.watch` inside rebuilds it when a source changes
//   FutureProvider<T>           a computed value delivered later: AsyncValue<T> loading/data/error
//   NotifierProvider<N>         a QObject notifier (Notifier<T>) with operations and a state
//   AsyncNotifierProvider<N>    the same with an asynchronous build (AsyncNotifier<T>)
//   ProviderFamily<Arg, P>      one provider of kind P per argument
// Keep-alive providers live as long as the container; auto-dispose ones end (running their
// dispose hooks) once nothing watches or listens to them any more. Every replacement of a value
// tells its watchers, even when the new value equals the old one. UI thread only, for reads and
// writes alike.

#include <coroutine>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcorotask.h>

#include "platform/provider/async_value.h"
#include "platform/provider/notifier_base.h"

class ProviderContainer;
class ProviderElementBase;
template <class V>
class ProviderElement;

enum class ProviderLifetime { KeepAlive, AutoDispose };

// Misuse of the container: a circular dependency, a value read while it is built, a disposed
// provider.
class ProviderError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct ProviderKey {
    quint64 id = 0;
    QString argument;  // the family argument; empty for a single provider

    bool operator<(const ProviderKey& other) const
    {
        return id != other.id ? id < other.id : argument < other.argument;
    }
};

namespace provider_detail {

quint64 nextProviderId();
void reportFailure(const QString& where, std::exception_ptr error);
void checkThread(const ProviderContainer& container);

inline QString familyKeyText(const QString& argument)
{
    return argument;
}

template <class A>
requires std::is_integral_v<A> || std::is_enum_v<A> QString familyKeyText(A argument)
{
    return QString::number(static_cast<qint64>(argument));
}

template <class A>
requires requires(const A& a)
{
    {
        a.familyKey()
        } -> std::convertible_to<QString>;
}
QString familyKeyText(const A& argument)
{
    return argument.familyKey();
}

// One pending asynchronous value: the coroutines that await it resume when it settles.
template <class T>
class PendingValue {
public:
    bool done() const { return m_done; }

    void settle(std::optional<T> value, std::exception_ptr error)
    {
        if (m_done) return;
        m_done = true;
        m_value = std::move(value);
        m_error = std::move(error);
        auto waiters = std::move(m_waiters);
        m_waiters.clear();
        for (auto handle : waiters) handle.resume();
    }

    T result() const
    {
        if (m_error) std::rethrow_exception(m_error);
        if (!m_value) throw ProviderError("pending value settled without data");
        return *m_value;
    }

    // Holds a plain pointer: the awaiting frame keeps the value alive (and GCC 12 mishandles
    // temporaries with owning members inside co_await).
    struct Awaiter {
        PendingValue* pending;
        bool await_ready() const noexcept { return pending->m_done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->m_waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

private:
    bool m_done = false;
    std::optional<T> m_value;
    std::exception_ptr m_error;
    std::vector<std::coroutine_handle<>> m_waiters;
};

}  // namespace provider_detail

// A listener registration; the listener ends when this handle is closed or destroyed.
class ProviderSubscription {
public:
    ProviderSubscription() = default;
    ProviderSubscription(ProviderContainer* container, ProviderKey key, quint64 id);
    ProviderSubscription(ProviderSubscription&& other) noexcept;
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
    ProviderSubscription(const ProviderSubscription&) = delete;
    ProviderSubscription& operator=(const ProviderSubscription&) = delete;
    ~ProviderSubscription();

    void close();
    bool isActive() const { return m_container && m_id != 0; }

private:
    QPointer<ProviderContainer> m_container;
    ProviderKey m_key;
    quint64 m_id = 0;
};

// ---- elements: the live state of one provider inside one container ----

class ProviderElementBase : public std::enable_shared_from_this<ProviderElementBase> {
public:
    ProviderElementBase(ProviderContainer& container, ProviderKey key, QString name, ProviderLifetime lifetime);
    virtual ~ProviderElementBase();
    ProviderElementBase(const ProviderElementBase&) = delete;
    ProviderElementBase& operator=(const ProviderElementBase&) = delete;

    const ProviderKey& key() const { return m_key; }
    const QString& name() const { return m_name; }
    ProviderLifetime lifetime() const { return m_lifetime; }
    ProviderContainer& container() const { return *m_container; }
    int generation() const { return m_generation; }
    bool isBuilding() const { return m_building; }
    bool isDisposed() const { return m_disposed; }
    bool isInUse() const { return m_holds > 0 || listenerCount() > 0 || !m_dependents.empty(); }

    void mount();
    void rebuild();
    void dispose();

    void watchDependency(ProviderElementBase& dependency);
    void addDisposeHook(std::function<void()> hook);
    Ref makeRef() { return Ref(weak_from_this(), m_generation); }
    // Keeps this element from an auto-dispose while the result is held.
    [[nodiscard]] std::shared_ptr<void> hold();

    virtual void removeListener(quint64 id) = 0;
    virtual std::size_t listenerCount() const = 0;

protected:
    virtual void performBuild() = 0;
    virtual void callValueListeners() = 0;
    virtual void onDispose() {}
    // Tells listeners and rebuilds dependents; during a build the build's end does it once.
    void valueChanged();

private:
    void runDisposeHooks();
    void unlinkDependencies();

    ProviderContainer* m_container;
    ProviderKey m_key;
    QString m_name;
    ProviderLifetime m_lifetime;
    int m_generation = 0;
    bool m_building = false;
    bool m_disposed = false;
    int m_holds = 0;
    std::vector<std::function<void()>> m_disposeHooks;
    std::vector<ProviderElementBase*> m_dependencies;
    std::set<ProviderElementBase*> m_dependents;
};

template <class V>
class ProviderElement : public ProviderElementBase {
public:
    using ProviderElementBase::ProviderElementBase;

    const V& value() const
    {
        if (!m_value) throw ProviderError("provider " + name().toStdString() + " read while it is built");
        return *m_value;
    }
    virtual void setValue(V value)
    {
        provider_detail::checkThread(container());
        m_value = std::move(value);
        valueChanged();
    }

    void addListener(quint64 id, std::function<void(const V&)> listener)
    {
        m_listeners.emplace(id, std::move(listener));
    }
    // False when there is no listener under this id.
    bool replaceListener(quint64 id, std::function<void(const V&)>& listener)
    {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end()) return false;
        it->second = std::move(listener);
        return true;
    }
    void removeListener(quint64 id) override { m_listeners.erase(id); }
    std::size_t listenerCount() const override { return m_listeners.size(); }

protected:
    void callValueListeners() override
    {
        std::vector<quint64> ids;
        ids.reserve(m_listeners.size());
        for (const auto& entry : m_listeners) ids.push_back(entry.first);
        for (quint64 id : ids) {
            auto it = m_listeners.find(id);
            if (it == m_listeners.end() || !m_value) continue;
            auto listener = it->second;  // a listener may remove itself
            try {
                listener(*m_value);
            } catch (...) {
                provider_detail::reportFailure(QStringLiteral("listener of ") + name(), std::current_exception());
            }
        }
    }

    std::optional<V> m_value;

private:
    std::map<quint64, std::function<void(const V&)>> m_listeners;
};

template <class T>
class ValueElement final : public ProviderElement<T> {
public:
    ValueElement(ProviderContainer& c, ProviderKey key, QString name, ProviderLifetime lifetime,
                 std::function<T(Ref&)> create)
        : ProviderElement<T>(c, std::move(key), std::move(name), lifetime), m_create(std::move(create))
    {
    }

protected:
    void performBuild() override
    {
        Ref ref = this->makeRef();
        this->m_value = m_create(ref);
    }

private:
    std::function<T(Ref&)> m_create;
};

template <class T>
class AsyncElement : public ProviderElement<AsyncValue<T>> {
public:
    using ProviderElement<AsyncValue<T>>::ProviderElement;

    // Loading opens a pending value; data or error settles it and resumes its awaiters.
    void setValue(AsyncValue<T> value) override
    {
        std::shared_ptr<provider_detail::PendingValue<T>> settled;
        if (value.isLoading()) {
            if (!m_pending) m_pending = std::make_shared<provider_detail::PendingValue<T>>();
        } else {
            settled = std::exchange(m_pending, nullptr);
        }
        std::optional<T> data = value.hasData() ? value.value() : std::nullopt;
        std::exception_ptr error = value.error();
        ProviderElement<AsyncValue<T>>::setValue(std::move(value));
        if (settled) settled->settle(std::move(data), std::move(error));  // last: awaiters may do anything
    }

    std::shared_ptr<provider_detail::PendingValue<T>> pending() const { return m_pending; }

protected:
    // `keep` holds the object the task runs on (a notifier) until the task ends.
    void startBuild(std::function<QCoro::Task<T>()> start, std::shared_ptr<void> keep)
    {
        std::optional<T> previous = this->m_value ? this->m_value->value() : std::nullopt;
        setValue(AsyncValue<T>::loading(std::move(previous)));
        runBuild(this->weak_from_this(), this->generation(), std::move(start), std::move(keep));
    }

    void onDispose() override
    {
        if (auto pending = std::exchange(m_pending, nullptr))
            pending->settle(std::nullopt, std::make_exception_ptr(ProviderError("provider disposed")));
    }

private:
    static QCoro::Task<> runBuild(std::weak_ptr<ProviderElementBase> weak, int generation,
                                  std::function<QCoro::Task<T>()> start, std::shared_ptr<void> keep)
    {
        std::optional<AsyncValue<T>> outcome;
        try {
            outcome = AsyncValue<T>::data(co_await start());
        } catch (...) {
            outcome = AsyncValue<T>::error(std::current_exception());
        }
        auto self = std::static_pointer_cast<AsyncElement>(weak.lock());
        if (!self || self->isDisposed() || self->generation() != generation) co_return;  // superseded
        std::optional<T> previous = self->m_value ? self->m_value->value() : std::nullopt;
        if (outcome->hasError()) outcome = AsyncValue<T>::error(outcome->error(), std::move(previous));
        try {
            self->setValue(std::move(*outcome));
        } catch (...) {
            provider_detail::reportFailure(QStringLiteral("build of ") + self->name(), std::current_exception());
        }
        (void)keep;
    }

    std::shared_ptr<provider_detail::PendingValue<T>> m_pending;
};

template <class T>
class FutureElement final : public AsyncElement<T> {
public:
    FutureElement(ProviderContainer& c, ProviderKey key, QString name, ProviderLifetime lifetime,
                  std::function<QCoro::Task<T>(Ref)> create)
        : AsyncElement<T>(c, std::move(key), std::move(name), lifetime), m_create(std::move(create))
    {
    }

protected:
    void performBuild() override
    {
        this->startBuild([create = m_create, ref = this->makeRef()] { return create(ref); }, nullptr);
    }

private:
    std::function<QCoro::Task<T>(Ref)> m_create;
};

// ---- notifiers ----

template <class T>
class Notifier : public NotifierBase {
public:
    using State = T;

    virtual T build() = 0;

    const T& state() const { return element()->value(); }
    void setState(T value)
    {
        if (auto e = m_element.lock(); e && !e->isDisposed()) e->setValue(std::move(value));
    }

private:
    std::shared_ptr<ProviderElement<T>> element() const
    {
        auto e = m_element.lock();
        if (!e) throw ProviderError("notifier used after its provider was disposed");
        return e;
    }

    template <class>
    friend class NotifierElement;
    std::weak_ptr<ProviderElement<T>> m_element;
};

template <class T>
class AsyncNotifier : public NotifierBase {
public:
    using Data = T;
    using State = AsyncValue<T>;

    virtual QCoro::Task<T> build() = 0;

    const AsyncValue<T>& state() const { return element()->value(); }
    void setState(AsyncValue<T> value)
    {
        if (auto e = m_element.lock(); e && !e->isDisposed()) e->setValue(std::move(value));
    }
    void setData(T value) { setState(AsyncValue<T>::data(std::move(value))); }

    // The value once the pending build (or loading state) has settled; an error is rethrown.
    QCoro::Task<T> future()
    {
        auto pending = element()->pending();
        if (!pending) co_return element()->value().requireValue();
        co_await typename provider_detail::PendingValue<T>::Awaiter{pending.get()};
        co_return pending->result();
    }

private:
    std::shared_ptr<AsyncElement<T>> element() const
    {
        auto e = m_element.lock();
        if (!e) throw ProviderError("notifier used after its provider was disposed");
        return e;
    }

    template <class>
    friend class AsyncNotifierElement;
    std::weak_ptr<AsyncElement<T>> m_element;
};

template <class N>
class NotifierElement final : public ProviderElement<typename N::State> {
public:
    NotifierElement(ProviderContainer& c, ProviderKey key, QString name, ProviderLifetime lifetime,
                    std::function<std::shared_ptr<N>()> factory)
        : ProviderElement<typename N::State>(c, std::move(key), std::move(name), lifetime),
          m_factory(std::move(factory))
    {
    }

    const std::shared_ptr<N>& notifier() const { return m_notifier; }

protected:
    // A rebuild keeps the notifier object and runs its build again.
    void performBuild() override
    {
        if (!m_notifier) {
            m_notifier = m_factory();
            m_notifier->m_element =
                std::static_pointer_cast<ProviderElement<typename N::State>>(this->shared_from_this());
            m_notifier->adopt(this->weak_from_this(), m_notifier);
        }
        m_notifier->m_ref = this->makeRef();
        this->m_value = m_notifier->build();
    }
    void callValueListeners() override
    {
        ProviderElement<typename N::State>::callValueListeners();
        if (m_notifier) emit m_notifier->changed();
    }
    void onDispose() override
    {
        if (m_notifier) m_notifier->endLifetime();
        m_notifier.reset();
    }

private:
    std::function<std::shared_ptr<N>()> m_factory;
    std::shared_ptr<N> m_notifier;
};

template <class N>
class AsyncNotifierElement final : public AsyncElement<typename N::Data> {
public:
    AsyncNotifierElement(ProviderContainer& c, ProviderKey key, QString name, ProviderLifetime lifetime,
                         std::function<std::shared_ptr<N>()> factory)
        : AsyncElement<typename N::Data>(c, std::move(key), std::move(name), lifetime), m_factory(std::move(factory))
    {
    }

    const std::shared_ptr<N>& notifier() const { return m_notifier; }

protected:
    void performBuild() override
    {
        if (!m_notifier) {
            m_notifier = m_factory();
            m_notifier->m_element = std::static_pointer_cast<AsyncElement<typename N::Data>>(this->shared_from_this());
            m_notifier->adopt(this->weak_from_this(), m_notifier);
        }
        m_notifier->m_ref = this->makeRef();
        N* raw = m_notifier.get();
        this->startBuild([raw] { return raw->build(); }, m_notifier);
    }
    void callValueListeners() override
    {
        AsyncElement<typename N::Data>::callValueListeners();
        if (m_notifier) emit m_notifier->changed();
    }
    void onDispose() override
    {
        AsyncElement<typename N::Data>::onDispose();
        if (m_notifier) m_notifier->endLifetime();
        m_notifier.reset();  // a build still running keeps it until it ends
    }

private:
    std::function<std::shared_ptr<N>()> m_factory;
    std::shared_ptr<N> m_notifier;
};

// A notifier handed out by the container. While a handle lives, the notifier object stays valid
// and its provider is not auto-disposed; the last handle to go lets an unused provider end.
// Use it like a pointer: `container.notifier(p)->operation()`.
template <class N>
class NotifierHandle {
public:
    NotifierHandle() = default;
    NotifierHandle(std::shared_ptr<N> notifier, std::shared_ptr<void> hold)
        : m_notifier(std::move(notifier)), m_hold(std::move(hold))
    {
    }

    N* get() const { return m_notifier.get(); }
    N* operator->() const { return m_notifier.get(); }
    N& operator*() const { return *m_notifier; }
    explicit operator bool() const { return m_notifier != nullptr; }

private:
    std::shared_ptr<N> m_notifier;
    std::shared_ptr<void> m_hold;
};

// ---- provider descriptions ----

class ProviderBase {
public:
    const ProviderKey& key() const { return m_key; }
    const QString& name() const { return m_name; }
    ProviderLifetime lifetime() const { return m_lifetime; }

protected:
    ProviderBase(QString name, ProviderLifetime lifetime)
        : m_key{provider_detail::nextProviderId(), {}}, m_name(std::move(name)), m_lifetime(lifetime)
    {
    }

private:
    template <class, class>
    friend class ProviderFamily;
    ProviderKey m_key;
    QString m_name;
    ProviderLifetime m_lifetime;
};

template <class T>
class Provider : public ProviderBase {
public:
    using Value = T;
    using Element = ValueElement<T>;

    Provider(QString name, std::function<T(Ref&)> create, ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : ProviderBase(std::move(name), lifetime), m_create(std::move(create))
    {
    }

    std::shared_ptr<Element> makeElement(ProviderContainer& c) const
    {
        return std::make_shared<Element>(c, key(), name(), lifetime(), m_create);
    }

private:
    std::function<T(Ref&)> m_create;
};

// A plain value that any holder of the container may replace (`ProviderContainer::set`).
template <class T>
class StateProvider : public Provider<T> {
public:
    using Provider<T>::Provider;
    // A fixed initial value (anything that is not a build function).
    template <class U>
    requires std::is_convertible_v<U, T> &&
        (!std::is_invocable_v<U, Ref&>)StateProvider(QString name, U initial,
                                                     ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : Provider<T>(
              std::move(name), [initial = T(std::move(initial))](Ref&) { return initial; }, lifetime)
    {
    }
};

template <class T>
class FutureProvider : public ProviderBase {
public:
    using Data = T;
    using Value = AsyncValue<T>;
    using Element = FutureElement<T>;

    FutureProvider(QString name, std::function<QCoro::Task<T>(Ref)> create,
                   ProviderLifetime lifetime = ProviderLifetime::KeepAlive)
        : ProviderBase(std::move(name), lifetime), m_create(std::move(create))
    {
    }

    std::shared_ptr<Element> makeElement(ProviderContainer& c) const
    {
        return std::make_shared<Element>(c, key(), name(), lifetime(), m_create);
    }

private:
    std::function<QCoro::Task<T>(Ref)> m_create;
};

template <class N>
class NotifierProvider : public ProviderBase {
public:
    using Notifier = N;
    using Value = typename N::State;
    using Element = NotifierElement<N>;

    explicit NotifierProvider(
        QString name, ProviderLifetime lifetime = ProviderLifetime::KeepAlive,
        std::function<std::shared_ptr<N>()> factory = [] { return std::make_shared<N>(); })
        : ProviderBase(std::move(name), lifetime), m_factory(std::move(factory))
    {
    }

    std::shared_ptr<Element> makeElement(ProviderContainer& c) const
    {
        return std::make_shared<Element>(c, key(), name(), lifetime(), m_factory);
    }

private:
    std::function<std::shared_ptr<N>()> m_factory;
};

template <class N>
class AsyncNotifierProvider : public ProviderBase {
public:
    using Notifier = N;
    using Data = typename N::Data;
    using Value = AsyncValue<Data>;
    using Element = AsyncNotifierElement<N>;

    explicit AsyncNotifierProvider(
        QString name, ProviderLifetime lifetime = ProviderLifetime::KeepAlive,
        std::function<std::shared_ptr<N>()> factory = [] { return std::make_shared<N>(); })
        : ProviderBase(std::move(name), lifetime), m_factory(std::move(factory))
    {
    }

    std::shared_ptr<Element> makeElement(ProviderContainer& c) const
    {
        return std::make_shared<Element>(c, key(), name(), lifetime(), m_factory);
    }

private:
    std::function<std::shared_ptr<N>()> m_factory;
};

// One provider per argument; the argument must have a text key (numbers, texts, enumerations,
// or a `familyKey()` member).
template <class Arg, class P>
class ProviderFamily {
public:
    explicit ProviderFamily(std::function<P(const Arg&)> make)
        : m_id(provider_detail::nextProviderId()), m_make(std::move(make))
    {
    }

    P operator()(const Arg& argument) const
    {
        P provider = m_make(argument);
        provider.m_key = ProviderKey{m_id, provider_detail::familyKeyText(argument)};
        return provider;
    }

private:
    quint64 m_id;
    std::function<P(const Arg&)> m_make;
};

// ---- the container ----

class ProviderContainer : public QObject {
public:
    explicit ProviderContainer(QObject* parent = nullptr);
    ~ProviderContainer() override;

    // The current value, building the provider first when needed.
    template <class P>
    typename P::Value read(const P& provider)
    {
        auto& element = obtain(provider);
        typename P::Value value = element.value();
        releaseIfUnused(element);
        return value;
    }

    // The current value; `onChange` then gets every new value until `owner` is destroyed. One
    // listener per owner and provider: watching again from the same owner replaces the earlier one.
    template <class P>
    typename P::Value watch(const P& provider, QObject* owner, std::function<void(const typename P::Value&)> onChange)
    {
        if (!owner) throw ProviderError("watch needs an owner");
        auto& element = obtain(provider);
        const WatchKey watchKey{owner, provider.key()};
        if (auto it = m_watches.find(watchKey); it != m_watches.end() && element.replaceListener(it->second, onChange))
            return element.value();
        const quint64 id = ++m_lastListenerId;
        element.addListener(id, std::move(onChange));
        if (!m_watches.count(watchKey))
            connect(owner, &QObject::destroyed, this, [this, watchKey] { endWatch(watchKey); });
        m_watches[watchKey] = id;
        return element.value();
    }

    // `onChange` gets every new value until the returned subscription ends.
    template <class P>
    [[nodiscard]] ProviderSubscription listen(const P& provider, std::function<void(const typename P::Value&)> onChange)
    {
        auto& element = obtain(provider);
        const quint64 id = ++m_lastListenerId;
        element.addListener(id, std::move(onChange));
        return ProviderSubscription(this, provider.key(), id);
    }

    template <class P>
    NotifierHandle<typename P::Notifier> notifier(const P& provider)
    {
        auto& element = obtain(provider);
        return NotifierHandle<typename P::Notifier>(element.notifier(), element.hold());
    }

    template <class T>
    void set(const StateProvider<T>& provider, T value)
    {
        auto& element = obtain(provider);
        element.setValue(std::move(value));
        releaseIfUnused(element);
    }

    // Drops the value: a watched provider is rebuilt now, another one at its next read.
    template <class P>
    void invalidate(const P& provider)
    {
        invalidateKey(provider.key());
    }

    template <class P>
    bool contains(const P& provider) const
    {
        return m_elements.count(provider.key()) > 0;
    }

    // Waits for an asynchronous provider's pending value; an error is rethrown. The provider is
    // kept while it is awaited.
    template <class P>
    QCoro::Task<typename P::Data> future(P provider)
    {
        auto& element = obtain(provider);
        auto pending = element.pending();
        if (!pending) {
            auto value = element.value().requireValue();
            releaseIfUnused(element);
            co_return value;
        }
        auto hold = listen(provider, [](const typename P::Value&) {});
        co_await typename provider_detail::PendingValue<typename P::Data>::Awaiter{pending.get()};
        co_return pending->result();
    }

    // Internal, for elements and subscriptions.
    template <class P>
    typename P::Element& obtain(const P& provider)
    {
        if (auto* existing = find(provider.key())) {
            if (existing->isBuilding())
                throw ProviderError("circular dependency on provider " + existing->name().toStdString());
            return static_cast<typename P::Element&>(*existing);
        }
        auto element = provider.makeElement(*this);
        auto& typed = *element;
        adopt(std::move(element));
        return typed;
    }
    void removeListener(const ProviderKey& key, quint64 id);
    void invalidateKey(const ProviderKey& key);
    void releaseIfUnused(ProviderElementBase& element);

private:
    using WatchKey = std::pair<const QObject*, ProviderKey>;

    ProviderElementBase* find(const ProviderKey& key);
    void adopt(std::shared_ptr<ProviderElementBase> element);
    void disposeIfUnused(const ProviderKey& key);
    void endWatch(const WatchKey& watchKey);

    std::map<ProviderKey, std::shared_ptr<ProviderElementBase>> m_elements;
    std::map<WatchKey, quint64> m_watches;  // the listener of each watching owner
    std::vector<ProviderKey> m_creationOrder;
    quint64 m_lastListenerId = 0;
    bool m_tearingDown = false;
};

// ---- Ref templates ----

template <class P>
typename P::Value Ref::watch(const P& provider) const
{
    auto self = live();
    auto& dependency = self->container().obtain(provider);
    self->watchDependency(dependency);
    return dependency.value();
}

template <class P>
typename P::Value Ref::read(const P& provider) const
{
    return live()->container().read(provider);
}

template <class P>
void Ref::listen(const P& provider, std::function<void(const typename P::Value&)> onChange) const
{
    auto self = live();
    auto subscription = std::make_shared<ProviderSubscription>(self->container().listen(provider, std::move(onChange)));
    self->addDisposeHook([subscription] { subscription->close(); });
}
