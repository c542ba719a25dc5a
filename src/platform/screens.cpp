#include "platform/screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

class SystemScreens : public ScreenSource {
public:
    QList<QRect> frames() const override
    {
        QList<QRect> out;
        for (const QScreen* screen : QGuiApplication::screens()) out.append(screen->geometry());
        return out;
    }
    std::optional<QRect> frameOf(const QWindow* window) const override
    {
        if (window && window->screen()) return window->screen()->geometry();
        return std::nullopt;
    }
};

const ScreenSource* g_override = nullptr;

}  // namespace

const ScreenSource& ScreenSource::current()
{
    static const SystemScreens system;
    return g_override ? *g_override : system;
}

void ScreenSource::setForTesting(const ScreenSource* screens) { g_override = screens; }

std::optional<QRect> otherScreen(const QList<QRect>& frames, const std::optional<QRect>& posFrame)
{
    if (frames.size() < 2) return std::nullopt;
    if (!posFrame) return frames.first();
    for (const QRect& frame : frames)
        if (frame != *posFrame) return frame;
    return std::nullopt;
}
