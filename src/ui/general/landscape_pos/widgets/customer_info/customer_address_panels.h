#pragma once

// The two panels the customer search lays over itself while the map state is on: the route on
// the public maps site (shown through the web view host) and, on one device model, the route's
// distance and time from the directions service. Both close with "Cancel".

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <qcorotask.h>

#include "models/dto/customer/customer_address_map_dto.h"

class ProviderContainer;
class QLabel;
class QVBoxLayout;
class LoadState;
class TravelModeButton;

// Driving, bicycling and walking as one bar of joined buttons.
class TravelModeBar : public QWidget {
    Q_OBJECT
public:
    explicit TravelModeBar(QWidget* parent = nullptr);
    void setMode(const QString& mode);
    QString mode() const { return m_mode; }
    static const QStringList& modes();

signals:
    void chosen(const QString& mode);

private:
    QString m_mode = QStringLiteral("driving");
    QList<TravelModeButton*> m_buttons;
};

// The map page of the address: the route from the store for the chosen travel mode, or the
// store's own place when no location was found.
class CustomerInfoAddressMap : public QWidget {
    Q_OBJECT
public:
    CustomerInfoAddressMap(ProviderContainer& container, QWidget* parent = nullptr);

    // The address the map shows for a map state and travel mode (the saved branch's place).
    static QString getGoogleMapUrl(const CustomerAddressMapDto& state, const QString& mode);

    bool isLoading() const { return m_loading; }
    QString mode() const { return m_bar->mode(); }
    void setMode(const QString& mode);
    // The addresses loaded, oldest first.
    const QList<QUrl>& loaded() const { return m_loaded; }

private:
    void start();
    void load();
    void redraw();

    ProviderContainer& m_container;
    CustomerAddressMapDto m_state;
    bool m_loading = true;
    QList<QUrl> m_loaded;
    QLabel* m_view;
    TravelModeBar* m_bar;
};

// The route's distance and time from the store, for the chosen travel mode.
class CustomerDeliveryInfo : public QWidget {
    Q_OBJECT
public:
    CustomerDeliveryInfo(ProviderContainer& container, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString distanceLine() const;
    QString durationLine() const;
    QString mode() const { return m_bar->mode(); }
    void setMode(const QString& mode);

private:
    void refresh();
    QCoro::Task<> fetch(double originLat, double originLng, double lat, double lng, QString mode, QString key,
                        int number);
    void redraw();

    ProviderContainer& m_container;
    CustomerAddressMapDto m_state;
    bool m_loading = false;
    int m_requests = 0;
    std::optional<QString> m_distance;
    std::optional<QString> m_duration;
    TravelModeBar* m_bar;
    LoadState* m_routeLoad;
    bool m_routeFailed = false;
    QLabel* m_distanceLabel;
    QLabel* m_durationLabel;
};
