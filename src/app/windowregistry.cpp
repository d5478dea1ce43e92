#include "app/windowregistry.h"

// Placeholder until the palettes land: knows the scenes, makes no windows.
WindowRegistry::WindowRegistry(QObject *parent) : QObject(parent) {}

WindowRegistry::~WindowRegistry() = default;

void WindowRegistry::registerScene(Scene scene)
{
    m_scenes.push_back(std::move(scene));
}

bool WindowRegistry::hasScene(const QString &id) const
{
    for (const Scene &scene : m_scenes)
        if (scene.id == id)
            return true;
    return false;
}

QWidget *WindowRegistry::window(const QString &) const
{
    return nullptr;
}

QWidget *WindowRegistry::open(const QString &)
{
    return nullptr;
}

QList<QWidget *> WindowRegistry::windows() const
{
    return {};
}
