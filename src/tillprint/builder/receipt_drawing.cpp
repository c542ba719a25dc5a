#include "tillprint/builder/receipt_drawing.h"

#include <QPainter>

namespace tillprint {

ReceiptDrawing::ReceiptDrawing(QSize size, std::vector<Step> steps)
    : m_part(std::make_shared<Part>(Part{size, std::move(steps), {}}))
{
}

ReceiptDrawing::ReceiptDrawing(QImage picture) : m_part(std::make_shared<Part>(Part{picture.size(), {}, picture})) {}

QImage ReceiptDrawing::picture() const
{
    if (!m_part) return {};
    if (m_part->picture.isNull() && !m_part->size.isEmpty()) {
        // Painted straight on white: the parts print as if composited on white, without a second
        // full-size picture per part.
        QImage picture(m_part->size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            for (const Step& step : m_part->steps) step(painter);
        }
        m_part->picture = std::move(picture);
        std::vector<Step>().swap(m_part->steps);
    }
    return m_part->picture;
}

}  // namespace tillprint
