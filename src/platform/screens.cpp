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
    std::optional<int> indexOf(const QWindow* window) const override
    {
        const int at = window && window->screen() ? int(QGuiApplication::screens().indexOf(window->screen())) : -1;
        return at >= 0 ? std::optional<int>(at) : std::nullopt;
    }
    QString nameOf(int index) const override
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return index >= 0 && index < screens.size() ? screens[index]->name() : QString();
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

std::optional<int> ScreenSource::indexOf(const QWindow* window) const
{
    const std::optional<QRect> frame = frameOf(window);
    const int at = frame ? int(frames().indexOf(*frame)) : -1;
    return at >= 0 ? std::optional<int>(at) : std::nullopt;
}

QString ScreenSource::nameOf(int) const { return {}; }

std::optional<int> otherScreen(int count, const std::optional<int>& posIndex)
{
    if (count < 2) return std::nullopt;
    for (int i = 0; i < count; ++i)
        if (i != posIndex) return i;
    return std::nullopt;
}
