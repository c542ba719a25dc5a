/*
 * Answers which screens exist and which one shows a window, from Qt or from a replacement set for
 * testing. Callers start at current(); the base class derives its answers from frames and frameOf,
 * while the Qt version compares the screens themselves. Positions refer to the list as it is at
 * that moment, so they can shift when a screen is attached or removed.
 */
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
        // Searches by screen, not by frame: of two screens with equal frames, the second gives 1
        // here but 0 in the base class.
        const int at = window && window->screen() ? int(QGuiApplication::screens().indexOf(window->screen())) : -1;
        return at >= 0 ? std::optional<int>(at) : std::nullopt;
    }
    bool mirrors(int a, int b) const override
    {
        // One picture on two outputs of one desktop; a screen of another desktop is its own.
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (a < 0 || b < 0 || a >= screens.size() || b >= screens.size()) return false;
        return screens[a]->geometry() == screens[b]->geometry() && screens[a]->virtualSiblings().contains(screens[b]);
    }
    QString nameOf(int index) const override
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return index >= 0 && index < screens.size() ? screens[index]->name() : QString();
    }
};

// Not owned: the object set must stay alive until another one or null replaces it.
const ScreenSource* g_override = nullptr;

}  // namespace

const ScreenSource& ScreenSource::current()
{
    static const SystemScreens system;
    return g_override ? *g_override : system;
}

void ScreenSource::setForTesting(const ScreenSource* screens)
{
    g_override = screens;
}

std::optional<int> ScreenSource::indexOf(const QWindow* window) const
{
    const std::optional<QRect> frame = frameOf(window);
    const int at = frame ? int(frames().indexOf(*frame)) : -1;
    return at >= 0 ? std::optional<int>(at) : std::nullopt;
}

QString ScreenSource::nameOf(int) const
{
    return {};
}

bool ScreenSource::mirrors(int a, int b) const
{
    const QList<QRect> all = frames();
    return a >= 0 && b >= 0 && a < all.size() && b < all.size() && all[a] == all[b];
}

// With frames A, A, B, where the equal ones are mirrors, and the POS at 0, place 0 is skipped as
// its own, 1 as its mirror, and 2 is returned. With just A, A there is none.
std::optional<int> otherScreen(const ScreenSource& screens, const std::optional<int>& posIndex)
{
    const int count = int(screens.frames().size());
    if (count < 2) return std::nullopt;
    if (!posIndex) return 0;
    for (int i = 0; i < count; ++i)
        if (i != *posIndex && !screens.mirrors(i, *posIndex)) return i;
    return std::nullopt;
}
