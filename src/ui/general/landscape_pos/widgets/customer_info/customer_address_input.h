#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The delivery lines of the customer information form: the street with address suggestions,
// saved addresses and the map button, and the delivery fee. They fill the form's fields and
// coordinates and the shared map state; nothing here calls the order server.

#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "models/record.h"

class DropdownController;
class FormattedLineEdit;
class GlyphButton;
class ProviderContainer;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The coordinates of the address being typed; 0 until a geocoding answer gives them.
struct AddressPoint {
    double lat = 0;
    double lng = 0;
};

// The form's address fields the street line fills.
struct AddressFields {
    QLineEdit* street2 = nullptr;
    QLineEdit* city = nullptr;
    QLineEdit* state = nullptr;
    QLineEdit* zip = nullptr;
    QLineEdit* organization = nullptr;
};

class CustomerAddressInput : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSuggestTag = QStringLiteral("googleAutoAddress");
    static inline const QString kTapOutsideTag = QStringLiteral("tapOutSide");
    static inline const QString kGeocodeTag = QStringLiteral("updateAddress");
    static constexpr int kSuggestDelayMs = 300;
    static constexpr int kTapOutsideDelayMs = 300;
    static constexpr int kGeocodeDelayMs = 500;

    CustomerAddressInput(ProviderContainer& container, AddressFields fields, AddressPoint* point,
                         QWidget* parent = nullptr);
    ~CustomerAddressInput() override;

    FormattedLineEdit* streetField() const { return m_street; }
    void setSavedAddresses(QList<CustomerAddress> addresses);
    bool hasSavedMenu() const { return m_saved.size() >= 2; }
    QStringList savedEntries() const;
    void chooseSaved(int position);

    const QList<Json>& suggestions() const { return m_suggestions; }
    bool suggestionsOpen() const;
    void chooseSuggestion(int position);

    // The map button: geocode the address now and show the map panel.
    QCoro::Task<> onOpenMap();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> fetchSuggestions(QString text, int number);
    QCoro::Task<> refreshCoordinates(QString query, int number);
    QCoro::Task<> askSaved();
    void scheduleCoordinates();
    void showSuggestions();
    void retranslate();

    ProviderContainer& m_container;
    AddressFields m_fields;
    AddressPoint* m_point;
    QList<CustomerAddress> m_saved;
    QList<Json> m_suggestions;
    int m_suggestNumber = 0;
    int m_geocodeNumber = 0;
    QString m_lastDrawn;  // street, city, state and zip as last compared
    bool m_drawnOnce = false;
    QLabel* m_label;
    FormattedLineEdit* m_street;
    GlyphButton* m_savedButton;
    DropdownController* m_controller;
    QPointer<QWidget> m_list;
    QVBoxLayout* m_listRows;
};

// The delivery fee as money typed from the right.
class CustomerDeliveryFeeInput : public QWidget {
    Q_OBJECT
public:
    explicit CustomerDeliveryFeeInput(QWidget* parent = nullptr);
    FormattedLineEdit* field() const { return m_field; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
    FormattedLineEdit* m_field;
};
