#pragma once

// A row of children sized by texts: "300px" (or a bare number) in pixels, "50%" of the box,
// "20.sp" scaled with the text, "20.w" width-scaled. Without wrapping, shrinkable children give
// way when the row is too wide; with wrapping, children flow onto further lines.

#include <optional>

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

enum class JustifyContent { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class AlignItems { start, end, center };

QString toString(JustifyContent value);  // "JustifyContent.start"
QString toString(AlignItems value);      // "AlignItems.start"

struct FlexBoxItem {
    std::optional<QString> width;
    std::optional<QString> height;
    bool shrinkable = true;    // false: a fixed width
    QWidget* child = nullptr;  // none: an empty 0 by 0 box
};

struct FlexBoxOptions {
    bool wrap = false;
    double spacing = 0;
    JustifyContent justifyContent = JustifyContent::start;
    AlignItems alignItems = AlignItems::start;
};

class FlexBox : public QWidget {
    Q_OBJECT
public:
    using Options = FlexBoxOptions;

    FlexBox(QList<FlexBoxItem> items, Options options = {}, QWidget* parent = nullptr);

    // A size text read against the available length; none when it imposes nothing.
    static std::optional<double> width(const std::optional<QString>& text, double available);
    static std::optional<double> height(const std::optional<QString>& text, double available);

    // Where each child goes in a box of `available` size; `natural` is each child's own size,
    // used where its texts impose nothing.
    static QList<QRectF> arrange(const QList<FlexBoxItem>& items, const QList<QSizeF>& natural, const Options& options,
                                 const QSizeF& available);

    QList<QRectF> arrangement() const;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QSizeF> naturalSizes() const;

    QList<FlexBoxItem> m_items;
    Options m_options;
};
