#pragma once

// The payment page's order column: the order header, the lines seat by seat with everything
// attached to them, the order note, the bar tab's card pre-authorisation, the totals and the
// other checks of the split group. A view of the held order: only the header's editors and the
// split strip change anything.

#include <exception>
#include <memory>
#include <optional>

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "models/orvo/payment/cc_transaction_response.h"
#include "models/orvo/store_snapshot.h"
#include "ui/kit/page.h"
#include "ui/kit/palette.h"
#include "ui/shared_widgets/layout_helpers.h"

class PaymentPageState;
class PaymentInfoView;
class PaymentSplitView;
class QLabel;
class QTextLayout;
class PaymentScrollBox;
class QVBoxLayout;
class LoadState;
struct Order;
struct OrderDetail;
struct OrderModifierDetail;
struct OrderSeat;

class PaymentPageTextHeights;

// One row of an order line: the left cell (quantity), the centre cell (the text and what stands
// under it) and the right cell (amount), top-aligned.
struct PaymentPageOrderDetailRow {
    struct Text {
        QString text;
        TextStyle style;
        bool underline = false;
    };
    Text left;
    QList<Text> center;  // the text, then each text under it 12 below the one before
    Text right;
    int centerIndent = 0;  // pixels
    bool isSubItem = false;
    bool isSent = false;
    QColor background;  // none: the column's white

    // Row spacing: 12 on every side, 0 on top for sub-rows so they sit close under their line.
    int topPadding() const;
    int height() const;
    void paint(QPainter& painter, const QRect& area) const;
    // Measures the texts once: height() and paint() take the measures from then on.
    void measure(PaymentPageTextHeights& heights);
    // Cells as shares of the order-line width: 13 %, 59 % and 20 %.
    static int leftWidth();
    static int centerWidth();
    static int rightWidth();

private:
    QList<int> m_centerHeights;  // by centre text, once measured
    // The texts laid out once for painting (left, right, then the centre's), where one line holds
    // them; none where drawText paints them.
    QList<std::shared_ptr<const QTextLayout>> m_lines;
    int m_height = -1;
};

// Heights of wrapped texts by font, width and text, for one drawing of the column: quantities,
// amounts and modifier names come back line after line, and laying a text out costs more than
// looking it up.
class PaymentPageTextHeights {
public:
    int of(const PaymentPageOrderDetailRow::Text& text, int width);
    // The text laid out at `width` as drawText lays it, kept for painting: the layout and shaping
    // are most of what drawText costs. None for a text that takes more than one line there, or
    // that drawText would place otherwise (leading or trailing spaces, underlined).
    std::shared_ptr<const QTextLayout> line(const PaymentPageOrderDetailRow::Text& text, int width);

private:
    static QString keyOf(const PaymentPageOrderDetailRow::Text& text, int width);
    QHash<QString, int> m_heights;
    QHash<QString, std::shared_ptr<const QTextLayout>> m_lines;
};

// One order line with its sub-rows, or a break line, as its seat's list draws it.
class PaymentPageOrderDetail {
public:
    static inline const QRgb kText = kit::black87.rgba();
    static inline const QRgb kRed = kit::red700.rgba();
    static inline const QRgb kSentGround = kit::paleGrey.rgba();
    static inline const QRgb kSentText = kit::darkGrey.rgba();
    static inline const QRgb kSendTimeRed = kit::sendTimeRed.rgba();
    static inline const QRgb kRule = kit::grey300.rgba();

    // What every line of one drawing reads the same way.
    struct Shared {
        StoreLookups store;
        int language = 1;
        bool showSendTime = false;
        QString noteLabel;                                // "Note: "
        std::shared_ptr<PaymentPageTextHeights> heights;  // none: each line measures on its own
    };

    struct RowArgs {
        QString left{};
        QString center{};
        double centerOffsetFactor = 1;
        QString right{};
        QString note{};
        std::optional<TextStyle> style{};
        bool isSent = false;
        bool isSubItem = false;
    };

    PaymentPageOrderDetail(const OrderDetail& detail, const QString& orderType, const Shared& shared);

    const QString& id() const { return m_id; }
    bool isBreakLine() const { return m_breakLine; }
    const QList<PaymentPageOrderDetailRow>& rows() const { return m_rows; }
    int height() const { return m_height; }
    // Draws the line in `area` (its full height, the list's width).
    void paint(QPainter& painter, const QRect& area) const;

    // A row as the line builds it: the centre indented by 12 × centerOffsetFactor, the note
    // under the centre text, `style` for the centre and right cells.
    PaymentPageOrderDetailRow _buildRowWrapper(RowArgs args) const;

private:
    void addModifier(const OrderModifierDetail& modifier, int depth, const Shared& shared);

    QString m_id;
    QString m_noteLabel;
    bool m_breakLine = false;
    QList<PaymentPageOrderDetailRow> m_rows;
    QList<int> m_heights;  // of the rows, measured once
    int m_height = 0;
};

// One seat, painted whole: its header when the order has more than one seat, then its lines,
// added by the column (a long order's lines come in a few turns of the event loop). A long order
// costs one widget per seat, not one per line, and a line added under the others asks for no
// layout of its own.
class PaymentPageOrderSeat : public QWidget {
    Q_OBJECT
public:
    PaymentPageOrderSeat(const OrderSeat& seat, int seatCount, QWidget* parent = nullptr);

    // "Seat 1", "Shared", ...; empty with a single seat, which has no header.
    const QString& headerText() const { return m_headerText; }
    // Adds the line under the ones before; returns its height.
    int addLine(const OrderDetail& detail, const QString& orderType, const PaymentPageOrderDetail::Shared& shared);
    const QList<PaymentPageOrderDetail>& lines() const { return m_lines; }
    // The line with that id, and where it stands in the seat; none / an empty box when not there.
    const PaymentPageOrderDetail* line(const QString& detailId) const;
    QRect lineRect(const QString& detailId) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_headerText;
    QFont m_headerFont;
    int m_headerHeight = 0;
    QList<PaymentPageOrderDetail> m_lines;
    QList<int> m_tops;
    int m_total = 0;
};

// The shadow the totals cast on the list above them.
class TotalsShadow : public QWidget {
public:
    TotalsShadow(int height, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PaymentPageLeft : public Page {
    Q_OBJECT
public:
    PaymentPageLeft(const PageContext& context, PaymentPageState* state, QWidget* parent = nullptr);
    ~PaymentPageLeft() override;

    // The reference the banner last looked up, and how many lookups were started.
    QString preAuthRef() const { return m_authRef; }
    int preAuthLookups() const { return m_authLookups; }

protected:
    void retranslate() override;
    void applyTheme(const AppTheme& theme) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw(bool force);
    void rebuildSeats(const std::shared_ptr<const Order>& order);
    // Adds the drawn order's next screen of lines; the rest follow on the next turn of the event
    // loop, a screen at a time, so a long order's first screen is drawn without waiting for the
    // lines below it.
    void addLines();
    void continueAdding();
    int screenHeight() const;
    void rebuildSplitView();
    // Looks the bar tab's transaction up once per reference.
    void _loadPreAuth(const QString& reference);
    void showPreAuth();
    void buildBanner();
    void buildNote();
    void colourBanner();

    PaymentPageState* m_state;
    QWidget* m_header;
    PaymentScrollBox* m_scroll;
    QWidget* m_seats;
    QLabel* m_note = nullptr;
    // The bar tab's banner, made when first shown.
    QWidget* m_banner = nullptr;
    LoadState* m_authLoad = nullptr;
    QLabel* m_authText = nullptr;
    QWidget* m_totalsBox;
    TotalsShadow* m_totalsShadow;
    PaymentInfoView* m_totals;
    QVBoxLayout* m_column;
    PaymentSplitView* m_split = nullptr;

    std::shared_ptr<const Order> m_drawn;  // the order the seats were drawn for
    struct LinesToAdd {
        PaymentPageOrderDetail::Shared shared;
        QWidget* body = nullptr;  // the seats' column, which the lines were drawn for
        QVBoxLayout* column = nullptr;
        QList<PaymentPageOrderSeat*> seats;  // made so far
        qsizetype seat = 0;
        qsizetype line = 0;
    };
    std::optional<LinesToAdd> m_toAdd;
    int m_drawing = 0;  // counts the drawings, so a later one stops an earlier one's additions
    bool m_firstScreenDrawn = false;
    QString m_splitFor;  // the order id the strip was built for
    QString m_authRef;
    bool m_authLoading = false;
    std::exception_ptr m_authFailed;  // the look-up's failure
    int m_authLookups = 0;
    std::optional<CcTransactionResponse> m_auth;
};
