#pragma once

#include <QStringList>

#include <functional>

// The symbols the Icon section offers: two fixed lists, kept where the symbol can actually be
// drawn. The symbol font is part of the application, so the default answers never change while
// it runs and are worked out once per process; a catalogue built with its own test works out its
// answers once, when it is built.
class IconCatalog
{
public:
    using Availability = std::function<bool(const QString &name)>;

    // `available` says whether a symbol can be drawn; none means the symbol catalogue's answer.
    explicit IconCatalog(Availability available = {});

    // The two fixed lists joined, in their order, before any is dropped.
    static const QStringList &listedNames();
    // Whether the symbol catalogue draws `name` at a size that is not empty.
    static bool isDrawable(const QString &name);

    // The listed names that are available, in listed order.
    const QStringList &allIcons() const { return m_icons; }
    // allIcons() for an empty search, else those that contain `search`, ignoring case
    // independently of the locale, in catalogue order.
    QStringList matching(const QString &search) const;

private:
    QStringList m_icons;
    // Each icon's name case-folded, in the same order: a search folds only itself.
    QStringList m_searchKeys;
};
