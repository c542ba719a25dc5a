#pragma once

#include <nlohmann/json.hpp>  // the customer record holds JSON values

// The left side of the customer information page: the search box (3 characters or more, 300 ms
// after the last keystroke), the phone look-up of the form and the results as tiles. While the
// map state is on, the address panel lies over it.

#include <functional>

#include <QPointer>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/customer/customer.h"

class CustomerTileGrid;
class FormattedLineEdit;
class GlyphButton;
class ProviderContainer;
class SharedText;

class CustomerSearchView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSearchTag = QStringLiteral("searchCustomer");
    static constexpr int kSearchDelayMs = 300;

    CustomerSearchView(ProviderContainer& container, SharedText* phone, std::function<void(const Customer&)> choose,
                       QWidget* parent = nullptr);

    FormattedLineEdit* searchField() const { return m_field; }
    CustomerTileGrid* results() const { return m_grid; }
    QWidget* addressPanel() const { return m_panel.data(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void onTyped(const QString& text);
    void search(const QString& text);
    QCoro::Task<> runSearch(QString text, int number);
    void showPanel(bool shown);

    ProviderContainer& m_container;
    QPointer<SharedText> m_phone;
    std::function<void(const Customer&)> m_choose;
    int m_searches = 0;
    FormattedLineEdit* m_field;
    GlyphButton* m_clear;
    CustomerTileGrid* m_grid;
    QPointer<QWidget> m_panel;
};
