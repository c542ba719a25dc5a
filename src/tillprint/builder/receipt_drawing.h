#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QSize>

class QPainter;

namespace tillprint {

// One part of a receipt picture kept as its drawing steps until its pixels are first asked for:
// a screen showing a long receipt paints only the parts that come into sight. Copies share the
// part; it is painted once, on the thread that asks (the builder's).
class ReceiptDrawing {
public:
    using Step = std::function<void(QPainter&)>;

    ReceiptDrawing() = default;
    ReceiptDrawing(QSize size, std::vector<Step> steps);
    // A part already painted.
    explicit ReceiptDrawing(QImage picture);

    QSize size() const { return m_part ? m_part->size : QSize(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    bool isNull() const { return size().isEmpty(); }
    bool isPainted() const { return m_part && !m_part->picture.isNull(); }

    // The part's pixels: the steps painted on white on the first call, then let go.
    QImage picture() const;

private:
    struct Part {
        QSize size;
        std::vector<Step> steps;
        QImage picture;
    };
    std::shared_ptr<Part> m_part;
};

}  // namespace tillprint
