#pragma once

#include <functional>
#include <memory>

#include <QObject>

class ProviderContainer;
class ProviderElementBase;

// Ref and the notifier base: the parts of the provider container that the meta-object compiler
// reads (provider.h holds the rest).

// What a provider's build gets: access to other providers and to its own lifecycle. A copy stays
// safe to hold across `co_await`; once the provider is rebuilt or disposed it is no longer
// mounted and its calls throw ProviderError.
class Ref {
public:
    Ref() = default;
    Ref(std::weak_ptr<ProviderElementBase> element, int generation);

    bool mounted() const;

    // Reads another provider and rebuilds this one whenever it changes.
    template <class P>
    typename P::Value watch(const P& provider) const;
    template <class P>
    typename P::Value read(const P& provider) const;
    // A listener that ends when this provider is rebuilt or disposed.
    template <class P>
    void listen(const P& provider, std::function<void(const typename P::Value&)> onChange) const;

    void onDispose(std::function<void()> hook) const;
    void invalidateSelf() const;
    ProviderContainer& container() const;

private:
    std::shared_ptr<ProviderElementBase> live() const;

    std::weak_ptr<ProviderElementBase> m_element;
    int m_generation = 0;
};

class NotifierBase : public QObject {
    Q_OBJECT
public:
    NotifierBase();
    ~NotifierBase() override;

    // Destroyed when the provider is disposed (before the notifier itself goes): work tied to it
    // (runFor, requests) ends then. Null once disposed.
    QObject* lifetime() const { return m_lifetime.get(); }

    // Keeps this notifier and its provider alive (no auto-dispose) while the result is held.
    // A notifier coroutine takes one before its first co_await, so it resumes into a live object.
    [[nodiscard]] std::shared_ptr<void> keepAlive() const;
    // The container of this notifier's provider; null once the provider is disposed.
    ProviderContainer* homeContainer() const;

signals:
    // After every replacement of the state.
    void changed();

protected:
    // The current build's handle on the container.
    const Ref& ref() const { return m_ref; }

private:
    template <class>
    friend class NotifierElement;
    template <class>
    friend class AsyncNotifierElement;
    void adopt(std::weak_ptr<ProviderElementBase> home, std::weak_ptr<NotifierBase> self);
    void endLifetime() { m_lifetime.reset(); }

    Ref m_ref;
    std::unique_ptr<QObject> m_lifetime;
    std::weak_ptr<ProviderElementBase> m_home;
    std::weak_ptr<NotifierBase> m_self;
};
