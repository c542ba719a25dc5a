/*
 * Places children in rows from their size texts. The layout is a chain of static steps: texts are
 * read to pixels, widths are shrunk into one row or broken into lines, and then lines and children
 * get their offsets from one justify rule. None of these steps touches a widget, so a layout can
 * be worked out from plain sizes alone. The widget feeds in its children's size hints and its own
 * size, and moves the children on each resize.
 */
#include "ui/general/landscape_pos/widgets/flexbox/flex_box.h"

#include "extensions/string_extension.h"
#include "ui/kit/scale.h"

QString toString(JustifyContent value)
{
    // Indexed by the enumerator's value, so the names must stand in the header's order; an
    // enumerator without a name here would read past the array.
    static const char* names[] = {"start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"};
    return QStringLiteral("JustifyContent.") + QLatin1String(names[int(value)]);
}

QString toString(AlignItems value)
{
    static const char* names[] = {"start", "end", "center"};
    return QStringLiteral("AlignItems.") + QLatin1String(names[int(value)]);
}

namespace {

double readLength(const QString& text, double available, bool isWidth)
{
    const double number = StringExtension::toDouble(text);
    // The unit is told by what the text contains, the percent sign first: "50%" of 400 is 200. For
    // a height, `.w` is not looked for and the bare number stands.
    if (text.contains(QLatin1Char('%'))) return available * number / 100;
    if (text.contains(QLatin1String(".sp"))) return kit::spf(number);
    if (isWidth && text.contains(QLatin1String(".w"))) return kit::wf(number);
    return number;
}

// Offsets of `count` runs of the given lengths along `available`, `spacing` apart, by `justify`.
QList<double> place(const QList<double>& lengths, double spacing, double available, JustifyContent justify)
{
    const int count = int(lengths.size());
    double used = 0;
    for (double l : lengths) used += l;
    // Negative when the runs are too long: `end` and `center` then start before 0, while the three
    // space rules fall back to packing from 0. With lengths 100 and 100, spacing 20 and 300
    // available, free is 80: `center` gives 40 and 160, `spaceBetween` 0 and 200, `spaceAround` 20
    // and 180.
    const double free = available - used - spacing * std::max(0, count - 1);
    double start = 0, gap = spacing;
    switch (justify) {
        case JustifyContent::start:
            break;
        case JustifyContent::end:
            start = free;
            break;
        case JustifyContent::center:
            start = free / 2;
            break;
        case JustifyContent::spaceBetween:
            if (count > 1 && free > 0) gap += free / (count - 1);
            break;
        case JustifyContent::spaceAround:
            if (free > 0 && count > 0) {
                gap += free / count;
                start = free / count / 2;
            }
            break;
        case JustifyContent::spaceEvenly:
            if (free > 0 && count > 0) {
                gap += free / (count + 1);
                start = free / (count + 1);
            }
            break;
    }
    QList<double> offsets;
    double at = start;
    for (double l : lengths) {
        offsets.append(at);
        at += l + gap;
    }
    return offsets;
}

double across(double length, double lineLength, AlignItems align)
{
    switch (align) {
        case AlignItems::start:
            return 0;
        case AlignItems::end:
            return lineLength - length;
        case AlignItems::center:
            return (lineLength - length) / 2;
    }
    return 0;
}

}  // namespace

std::optional<double> FlexBox::width(const std::optional<QString>& text, double available)
{
    if (!text) return std::nullopt;
    const double value = readLength(*text, available, true);
    // A width of 0 counts as none, so the child keeps its natural width; a height of 0 is taken as
    // it stands.
    if (value == 0) return std::nullopt;
    return value;
}

std::optional<double> FlexBox::height(const std::optional<QString>& text, double available)
{
    if (!text) return std::nullopt;
    return readLength(*text, available, false);
}

QList<QRectF> FlexBox::arrange(const QList<FlexBoxItem>& items, const QList<QSizeF>& natural, const Options& options,
                               const QSizeF& available)
{
    const int count = int(items.size());
    QList<QSizeF> sizes;
    double shrinkSum = 0, fixedSum = 0;
    QList<std::optional<double>> widths;
    for (int i = 0; i < count; ++i) {
        const auto w = width(items[i].width, available.width());
        widths.append(w);
        if (w) (items[i].shrinkable ? shrinkSum : fixedSum) += *w;
    }
    double scale = 1, narrowing = 0;
    // Two 300 wide shrinkable children in 400 with spacing 10 get scale 400 / 600, so 200 each;
    // the one gap is then shared out as 5 off each, and 195 + 10 + 195 fills the row. The
    // narrowing also applies to fixed widths, but not to children at their natural width.
    if (!options.wrap && count > 0) {
        if (shrinkSum + fixedSum > available.width() && shrinkSum > 0)
            scale = (available.width() - fixedSum) / shrinkSum;
        narrowing = options.spacing * (count - 1) / count;
    }
    for (int i = 0; i < count; ++i) {
        const QSizeF own = i < natural.size() ? natural[i] : QSizeF();
        double w = own.width();
        // The floor of 0 matters when the fixed widths alone exceed the box, which makes `scale`
        // negative.
        if (widths[i]) w = std::max(0.0, (items[i].shrinkable ? *widths[i] * scale : *widths[i]) - narrowing);
        const auto h = height(items[i].height, available.height());
        sizes.append(QSizeF(w, h ? *h : own.height()));
    }

    // Lines: one without wrapping, else as many as the children need.
    QList<QList<int>> lines;
    // Even without children this gives one (empty) line, which `lineHeights[0]` further down
    // relies on.
    if (!options.wrap) {
        QList<int> all;
        for (int i = 0; i < count; ++i) all.append(i);
        lines.append(all);
    } else {
        QList<int> line;
        double used = 0;
        for (int i = 0; i < count; ++i) {
            const double needed = line.isEmpty() ? sizes[i].width() : used + options.spacing + sizes[i].width();
            // A line's first child is taken however wide it is, so no line is ever empty. In a box
            // of 100 with spacing 5, widths 60, 30 and 30 need 60, 95 and 130: the third starts a
            // new line.
            if (!line.isEmpty() && needed > available.width()) {
                lines.append(line);
                line.clear();
                used = sizes[i].width();
            } else {
                used = needed;
            }
            line.append(i);
        }
        if (!line.isEmpty()) lines.append(line);
    }

    QList<double> lineHeights;
    for (const auto& line : lines) {
        double tallest = 0;
        for (int i : line) tallest = std::max(tallest, sizes[i].height());
        lineHeights.append(tallest);
    }
    // One line fills the box's height across; wrapped lines are placed like children.
    QList<double> lineTops{0};
    if (!options.wrap)
        lineHeights[0] = std::max(lineHeights[0], available.height());
    else
        lineTops = place(lineHeights, options.spacing, available.height(), options.justifyContent);

    QList<QRectF> rects(count);
    for (int l = 0; l < lines.size(); ++l) {
        QList<double> lengths;
        for (int i : lines[l]) lengths.append(sizes[i].width());
        const QList<double> lefts = place(lengths, options.spacing, available.width(), options.justifyContent);
        for (int k = 0; k < lines[l].size(); ++k) {
            const int i = lines[l][k];
            const double top = lineTops[l] + across(sizes[i].height(), lineHeights[l], options.alignItems);
            // Stored by the child's own index, so the result lines up with `items` whatever the
            // wrapping.
            rects[i] = QRectF(QPointF(lefts[k], top), sizes[i]);
        }
    }
    return rects;
}

FlexBox::FlexBox(QList<FlexBoxItem> items, Options options, QWidget* parent)
    : QWidget(parent), m_items(std::move(items)), m_options(options)
{
    setObjectName(QStringLiteral("FlexBox"));
    for (auto& item : m_items)
        if (item.child) item.child->setParent(this);
}

QList<QSizeF> FlexBox::naturalSizes() const
{
    QList<QSizeF> sizes;
    for (const auto& item : m_items) sizes.append(item.child ? QSizeF(item.child->sizeHint()) : QSizeF(0, 0));
    return sizes;
}

QList<QRectF> FlexBox::arrangement() const
{
    return arrange(m_items, naturalSizes(), m_options, size());
}

// One row of natural sizes: the size texts and wrapping take no part.
QSize FlexBox::sizeHint() const
{
    double width = 0, height = 0;
    for (const QSizeF& s : naturalSizes()) {
        width += s.width();
        height = std::max(height, s.height());
    }
    return QSizeF(width + m_options.spacing * std::max<qsizetype>(0, m_items.size() - 1), height).toSize();
}

void FlexBox::resizeEvent(QResizeEvent*)
{
    // The only place where children are moved, so a child whose size hint changes is placed anew
    // at the next resize.
    const QList<QRectF> rects = arrangement();
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].child) m_items[i].child->setGeometry(rects[i].toRect());
}
