/*
 * Declares the customer page and its list panel, which share one SelectedCustomer owned by the
 * page. The panel writes the selection and keeps the list, the search term and the view mode; the
 * page adds the form once any look-up by phone has succeeded.
 */
#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// "/customer": the store's cloud customers on the left (searched by phone, as tiles or rows, with
// the map of an address over them), the chosen customer's form on the right.

#include <optional>

#include <QList>
#include <QPointer>

#include <qcorotask.h>

#include "models/general/customer/customer.h"
#include "ui/general/landscape_pos/widgets/customer_info/customer_address_panels.h"
#include "ui/general/landscape_pos/widgets/customer_page/customer_page_info.h"
#include "ui/kit/page.h"

class CustomerInfoAddressMap;
class CustomerPageCustomerInfo;
class CustomerRowList;
class CustomerTileGrid;
class FormattedLineEdit;
class GlyphButton;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class SelectedCustomer;

// The list panel: the search bar, the customers as tiles or rows, and the map over them.
class CustomerPageCustomerList : public QWidget {
    Q_OBJECT
public:
    // Names the pending search for the Debouncer; scheduling and cancelling must use the same tag.
    static inline const QString kSearchTag = QStringLiteral("customerPageSearch");
    static constexpr int kSearchDelayMs = 500;

    CustomerPageCustomerList(ProviderContainer& container, SelectedCustomer* selected, QWidget* parent = nullptr);

    const QList<Customer>& customers() const { return m_customers; }
    bool isListView() const { return m_listView; }
    void toggleView();
    const QString& searchTerm() const { return m_term; }
    CustomerTileGrid* grid() const { return m_grid; }
    CustomerRowList* rows() const { return m_rows; }
    // Also true after a failed first search, which shows an empty list.
    bool isLoaded() const { return m_loaded; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What a finished search does besides showing its list: SelectSingle chooses the customer if
    // there is exactly one, ResetMap resets the address map state even when the search has been
    // overtaken.
    enum class After { Nothing, SelectSingle, ResetMap };
    // No limit value means the request is sent without one.
    void search(QString term, std::optional<int> limit, After after);
    QCoro::Task<> runSearch(QString term, std::optional<int> limit, After after, int number);
    void show(QList<Customer> customers);
    void showMap(bool shown);
    void retranslate();

    ProviderContainer& m_container;
    // Not owned here, hence the null checks before each use.
    QPointer<SelectedCustomer> m_selected;
    QList<Customer> m_customers;
    // The term a refresh repeats; empty stands for the unfiltered first customers.
    QString m_term;
    bool m_listView = false;
    bool m_loaded = false;
    // Number of the newest search; a reply carrying a lower one is discarded.
    int m_searches = 0;
    QLabel* m_title;
    FormattedLineEdit* m_field;
    QLabel* m_searchNote;
    GlyphButton* m_clear;
    GlyphButton* m_switch;
    QStackedLayout* m_views;
    CustomerTileGrid* m_grid;
    CustomerRowList* m_rows;
    // Null while no map is open.
    QPointer<CustomerInfoAddressMap> m_map;
};

class CustomerPage : public Page {
    Q_OBJECT
public:
    CustomerPage(const PageContext& context, std::optional<QString> customerPhoneNumber = std::nullopt);

    SelectedCustomer* selected() const { return m_selected; }
    CustomerPageCustomerList* list() const { return m_list; }
    // Null while a look-up by phone is still running or has failed.
    CustomerPageCustomerInfo* info() const { return m_info.data(); }

private:
    QCoro::Task<> _setDefaultCustomer(QString phone);
    void showInfo();

    SelectedCustomer* m_selected;
    CustomerPageCustomerList* m_list;
    QWidget* m_right;
    class LoadState* m_load;
    QVBoxLayout* m_rightColumn;
    // Guards against building the form twice.
    QPointer<CustomerPageCustomerInfo> m_info;
};
