#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QString>

// What the order-server client reads of the device: preferences, the stored branch and card
// terminal settings, and the program's version. The default reads the preference store; tests
// install an in-memory one. The build flavor comes from FlavorUtils.
class HttpEnvironment {
public:
    virtual ~HttpEnvironment() = default;

    virtual QString preference(const QString& key) const = 0;   // "" when unset
    virtual bool preferenceBool(const QString& key) const = 0;  // false when unset
    virtual QString appVersion() const = 0;
    // The stored branch's identifier; none when no branch is stored.
    virtual std::optional<QString> branchId() const = 0;
    // The terminal type of the stored card-terminal settings; none when nothing is stored.
    virtual std::optional<QString> creditTerminalType() const = 0;

    static const HttpEnvironment& current();
    static void install(std::shared_ptr<HttpEnvironment> environment);

    // The order server's address: the preference "serverIp", or the default while it is unset.
    static QString serverAddress();
    static QString deviceId();
};

// The preference store, the stored branch and the stored terminal settings.
class StoredHttpEnvironment : public HttpEnvironment {
public:
    QString preference(const QString& key) const override;
    bool preferenceBool(const QString& key) const override;
    QString appVersion() const override;
    std::optional<QString> branchId() const override;
    std::optional<QString> creditTerminalType() const override;
};

class MemoryHttpEnvironment : public HttpEnvironment {
public:
    QString preference(const QString& key) const override { return m_values.value(key); }
    bool preferenceBool(const QString& key) const override { return m_values.value(key) == QLatin1String("true"); }
    QString appVersion() const override { return m_version; }
    std::optional<QString> branchId() const override { return m_branchId; }
    std::optional<QString> creditTerminalType() const override { return m_terminalType; }

    void set(const QString& key, const QString& value) { m_values.insert(key, value); }
    void setBool(const QString& key, bool value) { m_values.insert(key, value ? "true" : "false"); }
    void remove(const QString& key) { m_values.remove(key); }
    void setVersion(const QString& version) { m_version = version; }
    void setBranchId(std::optional<QString> id) { m_branchId = std::move(id); }
    void setCreditTerminalType(std::optional<QString> type) { m_terminalType = std::move(type); }

private:
    QHash<QString, QString> m_values;
    QString m_version = QStringLiteral(KORVESSA_VERSION);
    std::optional<QString> m_branchId;
    std::optional<QString> m_terminalType;
};
