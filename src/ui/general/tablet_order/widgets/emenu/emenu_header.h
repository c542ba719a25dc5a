#pragma once

// The e-menu menu page's top bar: the edition's logo (back to the e-menu home), the member chip
// or sign-in link, the language, the table and guests, the call-service button and the cart
// button with the count of unsent items; and the call-service dialog it opens.

#include <functional>

#include <QString>
#include <QWidget>

#include <qcorotask.h>

#include "services/tablet_order/e_menu_flavor_utils.h"
#include "ui/kit/page_context.h"
#include "ui/shared_widgets/buttons.h"
#include "ui/shell/overlay_of.h"

class QLabel;
class SharedFlag;
class SimpleButton;
class PrimaryColorButton;

// The edition's look of the bar (without a `look` hook, the stored company's edition).
struct EMenuHeaderLook {
    QString assetsPath;  // sub-folder of assets/images/em_v1_tablet_order/
    QRgb headerButtonColor = EMenuFlavorUtils::kPlainHeaderButtonColor;
    QString cartIconPath = QStringLiteral("shopping_cart_1");
};

struct EMenuHeaderInputs {
    SharedFlag* cartOpen = nullptr;     // the cart button toggles it
    SharedFlag* profileOpen = nullptr;  // the member chip sets it
    // The sign-in link: the page opens the member sign-in. None: the link does nothing.
    std::function<void()> onAuth;
    std::function<EMenuHeaderLook()> look;
};

// A rounded chip of the bar in the edition's header colour holding a row of children.
class EMenuV1TabletOrderMenuPageHeaderButton : public StackedButton {
    Q_OBJECT
public:
    EMenuV1TabletOrderMenuPageHeaderButton(QColor colour, int gap, std::function<void()> onTap,
                                           QWidget* parent = nullptr);
    // `passTaps`: the child takes its own taps (the language choice inside its chip).
    void addChild(QWidget* child, bool passTaps = false);
};

class EMenuV1TabletOrderMenuPageHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 80;

    EMenuV1TabletOrderMenuPageHeader(const PageContext& context, EMenuHeaderInputs inputs, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // What the bar shows now, for the page and for tests.
    bool showsMemberChip() const;
    bool showsTableChip() const;
    bool showsCallService() const;
    bool showsCart() const;
    QString memberText() const;
    QString tableText() const;
    QString guestText() const;
    QString cartCountText() const;

    QCoro::Task<> onHome();
    void onChangeTableParam();
    void onCallService();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void redrawValues();
    QWidget* logo();
    QWidget* memberChip();

    PageContext m_context;
    EMenuHeaderInputs m_inputs;
    class QHBoxLayout* m_row;
    QList<QWidget*> m_parts;
    QLabel* m_member = nullptr;
    QWidget* m_memberChip = nullptr;
    QLabel* m_table = nullptr;
    QLabel* m_guests = nullptr;
    QWidget* m_tableChip = nullptr;
    QWidget* m_callService = nullptr;
    QWidget* m_cart = nullptr;
    QLabel* m_cartCount = nullptr;
    QString m_shape;  // what decides which parts the bar has; rebuilt when it changes
};

// "kiosk.callService": check out, more water or call the server, and "cancel".
class EMenuV1TabletOrderCallService : public OverlayOf<void> {
    Q_OBJECT
public:
    static const QStringList& keys();

    explicit EMenuV1TabletOrderCallService(const PageContext& context);
    QSize sizeHint() const override;
    void submitOnClicked(const QString& key);
    bool isSending() const { return m_sending; }

protected:
    void retranslate() override;

private:
    QLabel* m_title;
    QList<SimpleButton*> m_choices;
    QWidget* m_cancelSlot;
    PrimaryColorButton* m_cancel = nullptr;
    bool m_sending = false;
};

class Page;
class QBoxLayout;

namespace emenu {
// The bar at the top of a menu page, added to its column: the cart and profile flags, and the
// sign-in link opening the member sign-in for as long as the page lives.
// `signInHint` (may be none) is the page's sign-in hint flag: a sign-in from the header clears it.
EMenuV1TabletOrderMenuPageHeader* addMenuPageHeader(Page* page, SharedFlag* cartOpen, SharedFlag* profileOpen,
                                                    SharedFlag* signInHint, QBoxLayout* column);
// What the sign-in dialog calls to set the flag; nothing without a flag.
std::function<void(bool)> signInHintSetter(SharedFlag* signInHint);
}  // namespace emenu
