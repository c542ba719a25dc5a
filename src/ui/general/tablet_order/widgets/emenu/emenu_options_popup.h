#pragma once

// The e-menu's options popup: one menu item's variant, modifier groups and combo choices,
// page by page, then the line added to the open order or the cart line changed. The caller
// fills the line request (OrderDetailRequest) before it opens the popup.

#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QString>
#include <QStringList>

#include <qcorotask.h>

#include "models/general/menu/catalogue_fwd.h"
#include "ui/shell/overlay_of.h"

struct PageContext;
class PrimaryColorButton;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace emenu {

struct OptionsPopupArgs {
    MenuItemPtr item;
    int menuId = 0;
    QStringList tags;                      // the item's menu-link tags; empty from the cart
    std::optional<QString> orderDetailId;  // the cart line being changed
    bool edit = false;
    bool closeOnOutsideTap = false;  // only for an item without any options
};

// Shows the popup and waits for it; true once the line was added or changed.
QCoro::Task<bool> showOptionsPopup(const PageContext& context, OptionsPopupArgs args);

class OptionsSession;
class EMenuV1OptionsPopupOptionsSlides;
class EMenuV1OptionsPopupFooter;

// The optional parts of a line sent from the popup.
struct ProceedArgs {
    std::optional<QString> note;
    std::optional<QString> openFoodName;
    std::optional<double> openFoodPrice;
};

class EMenuV1OptionsPopup : public OverlayOf<bool> {
    Q_OBJECT
public:
    static constexpr double kOptionsHeight = 240;

    EMenuV1OptionsPopup(const PageContext& context, OptionsPopupArgs args);
    ~EMenuV1OptionsPopup() override;
    QSize sizeHint() const override;

    const OptionsPopupArgs& args() const { return m_args; }
    OptionsSession& session() const { return *m_session; }
    EMenuV1OptionsPopupOptionsSlides* slides() const { return m_slides; }
    EMenuV1OptionsPopupFooter* footer() const { return m_footer; }
    QString nameText() const;
    QString priceText() const;
    QStringList tagObjectNames() const;

    void onNext();
    void onPrevious();
    void onNote();
    void onAdd();
    void proceedToAdd(ProceedArgs args = {});

protected:
    void retranslate() override;

private:
    QCoro::Task<> send(ProceedArgs args);
    void syncAll();
    void placeAboveKeyboard();

    OptionsPopupArgs m_args;
    std::unique_ptr<OptionsSession> m_session;
    QLabel* m_name;
    QLabel* m_price;
    QWidget* m_tags;
    QScrollArea* m_scroll = nullptr;
    EMenuV1OptionsPopupOptionsSlides* m_slides = nullptr;
    EMenuV1OptionsPopupFooter* m_footer = nullptr;
    bool m_sending = false;
};

class EMenuV1OptionsPopupFooter : public QWidget {
    Q_OBJECT
public:
    EMenuV1OptionsPopupFooter(EMenuV1OptionsPopup* popup, bool allowNote);
    void sync();
    PrimaryColorButton* previousButton() const { return m_previous; }
    PrimaryColorButton* nextButton() const { return m_next; }
    QAbstractButton* noteField() const { return m_note; }

private:
    EMenuV1OptionsPopup* m_popup;
    PrimaryColorButton* m_previous;
    QAbstractButton* m_note = nullptr;
    PrimaryColorButton* m_next;
};

// The note of the line being composed.
class EMenuV1OptionsPopupNote : public OverlayOf<void> {
    Q_OBJECT
public:
    explicit EMenuV1OptionsPopupNote(const PageContext& context);
    QSize sizeHint() const override;
    QLineEdit* field() const { return m_field; }
    void onSubmit();

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_title;
    QLineEdit* m_field;
    PrimaryColorButton* m_confirm = nullptr;
    QWidget* m_buttonBox;
};

}  // namespace emenu
