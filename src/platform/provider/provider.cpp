#include "platform/provider/provider.h"

#include <algorithm>

#include <QThread>
#include <QTimer>

#include "utils/log_service.h"

namespace provider_detail {

quint64 nextProviderId()
{
    static quint64 last = 0;  // identities of descriptions only; no state lives here
    return ++last;
}

void reportFailure(const QString& where, std::exception_ptr error)
{
    LogService::error(QStringLiteral("Provider: %1 failed: %2").arg(where, exceptionText(error)));
}

void checkThread(const ProviderContainer& container)
{
    Q_ASSERT_X(QThread::currentThread() == container.thread(), "ProviderContainer", "used off the UI thread");
    Q_UNUSED(container)
}

}  // namespace provider_detail

// ---- NotifierBase ----

NotifierBase::NotifierBase() : m_lifetime(std::make_unique<QObject>()) {}

NotifierBase::~NotifierBase() = default;

void NotifierBase::adopt(std::weak_ptr<ProviderElementBase> home, std::weak_ptr<NotifierBase> self)
{
    m_home = std::move(home);
    m_self = std::move(self);
}

ProviderContainer* NotifierBase::homeContainer() const
{
    auto home = m_home.lock();
    return home && !home->isDisposed() ? &home->container() : nullptr;
}

std::shared_ptr<void> NotifierBase::keepAlive() const
{
    struct Keep {
        std::shared_ptr<void> hold;
        std::shared_ptr<NotifierBase> self;
    };
    auto keep = std::make_shared<Keep>();
    keep->self = m_self.lock();
    if (auto home = m_home.lock(); home && !home->isDisposed()) keep->hold = home->hold();
    return keep;
}

// ---- ProviderSubscription ----

ProviderSubscription::ProviderSubscription(ProviderContainer* container, ProviderKey key, quint64 id)
    : m_container(container), m_key(std::move(key)), m_id(id)
{
}

ProviderSubscription::ProviderSubscription(ProviderSubscription&& other) noexcept
    : m_container(std::move(other.m_container)), m_key(std::move(other.m_key)), m_id(std::exchange(other.m_id, 0))
{
}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept
{
    if (this != &other) {
        close();
        m_container = std::move(other.m_container);
        m_key = std::move(other.m_key);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

ProviderSubscription::~ProviderSubscription()
{
    close();
}

void ProviderSubscription::close()
{
    if (m_container && m_id != 0) m_container->removeListener(m_key, m_id);
    m_id = 0;
}

// ---- Ref ----

Ref::Ref(std::weak_ptr<ProviderElementBase> element, int generation)
    : m_element(std::move(element)), m_generation(generation)
{
}

bool Ref::mounted() const
{
    auto e = m_element.lock();
    return e && !e->isDisposed() && e->generation() == m_generation;
}

std::shared_ptr<ProviderElementBase> Ref::live() const
{
    auto e = m_element.lock();
    if (!e || e->isDisposed() || e->generation() != m_generation)
        throw ProviderError("provider used after it was rebuilt or disposed");
    return e;
}

void Ref::onDispose(std::function<void()> hook) const
{
    live()->addDisposeHook(std::move(hook));
}

void Ref::invalidateSelf() const
{
    auto self = live();
    self->container().invalidateKey(self->key());
}

ProviderContainer& Ref::container() const
{
    return live()->container();
}

// ---- ProviderElementBase ----

ProviderElementBase::ProviderElementBase(ProviderContainer& container, ProviderKey key, QString name,
                                         ProviderLifetime lifetime)
    : m_container(&container), m_key(std::move(key)), m_name(std::move(name)), m_lifetime(lifetime)
{
}

ProviderElementBase::~ProviderElementBase() = default;

void ProviderElementBase::mount()
{
    ++m_generation;
    m_building = true;
    try {
        performBuild();
    } catch (...) {
        m_building = false;
        throw;
    }
    m_building = false;
}

void ProviderElementBase::rebuild()
{
    if (m_disposed) return;
    if (m_building) throw ProviderError("circular dependency on provider " + m_name.toStdString());
    runDisposeHooks();
    unlinkDependencies();
    ++m_generation;
    m_building = true;
    try {
        performBuild();
    } catch (...) {
        m_building = false;
        // The last value stays; the failure is reported once here.
        provider_detail::reportFailure(QStringLiteral("rebuild of ") + m_name, std::current_exception());
        return;
    }
    m_building = false;
    valueChanged();
}

void ProviderElementBase::dispose()
{
    if (m_disposed) return;
    m_disposed = true;
    ++m_generation;  // every Ref of this element is now unmounted
    runDisposeHooks();
    unlinkDependencies();
    for (auto* dependent : m_dependents) {
        auto& theirs = dependent->m_dependencies;
        theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    }
    m_dependents.clear();
    onDispose();
}

void ProviderElementBase::watchDependency(ProviderElementBase& dependency)
{
    if (&dependency == this) throw ProviderError("provider " + m_name.toStdString() + " watches itself");
    if (std::find(m_dependencies.begin(), m_dependencies.end(), &dependency) != m_dependencies.end()) return;
    m_dependencies.push_back(&dependency);
    dependency.m_dependents.insert(this);
}

std::shared_ptr<void> ProviderElementBase::hold()
{
    ++m_holds;
    return std::shared_ptr<void>(nullptr, [weak = weak_from_this()](void*) {
        auto self = weak.lock();
        if (!self) return;
        --self->m_holds;
        if (!self->isDisposed()) self->container().releaseIfUnused(*self);
    });
}

void ProviderElementBase::addDisposeHook(std::function<void()> hook)
{
    m_disposeHooks.push_back(std::move(hook));
}

void ProviderElementBase::valueChanged()
{
    if (m_building || m_disposed) return;
    callValueListeners();
    const std::vector<ProviderElementBase*> dependents(m_dependents.begin(), m_dependents.end());
    for (auto* dependent : dependents) {
        if (m_dependents.count(dependent) == 0) continue;  // dropped by an earlier rebuild
        try {
            dependent->rebuild();
        } catch (...) {
            provider_detail::reportFailure(QStringLiteral("rebuild of ") + dependent->name(), std::current_exception());
        }
    }
}

void ProviderElementBase::runDisposeHooks()
{
    auto hooks = std::move(m_disposeHooks);
    m_disposeHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            provider_detail::reportFailure(QStringLiteral("dispose hook of ") + m_name, std::current_exception());
        }
    }
}

void ProviderElementBase::unlinkDependencies()
{
    auto dependencies = std::move(m_dependencies);
    m_dependencies.clear();
    for (auto* dependency : dependencies) {
        dependency->m_dependents.erase(this);
        m_container->releaseIfUnused(*dependency);
    }
}

// ---- ProviderContainer ----

ProviderContainer::ProviderContainer(QObject* parent) : QObject(parent) {}

ProviderContainer::~ProviderContainer()
{
    m_tearingDown = true;
    auto elements = std::move(m_elements);
    m_elements.clear();
    // Newest first, so a provider ends before the providers it was built from.
    for (auto it = m_creationOrder.rbegin(); it != m_creationOrder.rend(); ++it) {
        auto found = elements.find(*it);
        if (found != elements.end()) found->second->dispose();
    }
}

ProviderElementBase* ProviderContainer::find(const ProviderKey& key)
{
    provider_detail::checkThread(*this);
    auto it = m_elements.find(key);
    return it == m_elements.end() ? nullptr : it->second.get();
}

void ProviderContainer::adopt(std::shared_ptr<ProviderElementBase> element)
{
    if (m_tearingDown) throw ProviderError("provider container is being destroyed");
    const ProviderKey key = element->key();
    m_elements.emplace(key, element);
    try {
        element->mount();
    } catch (...) {
        m_elements.erase(key);
        element->dispose();
        throw;
    }
    m_creationOrder.erase(std::remove_if(m_creationOrder.begin(), m_creationOrder.end(),
                                         [&](const ProviderKey& k) { return !(k < key) && !(key < k); }),
                          m_creationOrder.end());
    m_creationOrder.push_back(key);
}

void ProviderContainer::removeListener(const ProviderKey& key, quint64 id)
{
    if (auto* element = find(key)) {
        element->removeListener(id);
        releaseIfUnused(*element);
    }
}

void ProviderContainer::releaseIfUnused(ProviderElementBase& element)
{
    if (m_tearingDown || element.lifetime() != ProviderLifetime::AutoDispose || element.isInUse()) return;
    // Later, so that a read followed by a watch in the same turn keeps the value.
    QTimer::singleShot(0, this, [this, key = element.key()] { disposeIfUnused(key); });
}

void ProviderContainer::disposeIfUnused(const ProviderKey& key)
{
    auto it = m_elements.find(key);
    if (it == m_elements.end() || it->second->isInUse() || it->second->isBuilding()) return;
    auto element = it->second;
    m_elements.erase(it);
    element->dispose();
}

void ProviderContainer::endWatch(const WatchKey& watchKey)
{
    auto it = m_watches.find(watchKey);
    if (it == m_watches.end()) return;
    const quint64 id = it->second;
    m_watches.erase(it);
    removeListener(watchKey.second, id);
}

void ProviderContainer::invalidateKey(const ProviderKey& key)
{
    provider_detail::checkThread(*this);
    auto it = m_elements.find(key);
    if (it == m_elements.end()) return;
    auto element = it->second;
    if (element->isInUse()) {
        element->rebuild();
        return;
    }
    m_elements.erase(it);
    element->dispose();
}
