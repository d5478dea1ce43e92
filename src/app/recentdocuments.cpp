#include "app/recentdocuments.h"

#include "platform/userdefaults.h"

#include <QFileInfo>

namespace {

const QString recentDocumentsKey = QStringLiteral("recentDocuments");

// The same file reached through a link or a relative path is one entry.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

void store(const QStringList &paths)
{
    UserDefaults &defaults = UserDefaults::standard();
    if (paths.isEmpty())
        defaults.remove(recentDocumentsKey);
    else
        defaults.setValue(recentDocumentsKey, paths);
}

} // namespace

QStringList RecentDocuments::paths()
{
    return UserDefaults::standard().value(recentDocumentsKey).toStringList();
}

void RecentDocuments::add(const QString &path)
{
    const QString entry = canonical(path);
    QStringList list = paths();
    list.removeAll(entry);
    list.prepend(entry);
    store(list.mid(0, maximumCount));
}

void RecentDocuments::remove(const QString &path)
{
    QStringList list = paths();
    if (list.removeAll(canonical(path)) > 0)
        store(list);
}

void RecentDocuments::clear()
{
    store({});
}

QStringList RecentDocuments::prune()
{
    const QStringList before = paths();
    QStringList kept;
    for (const QString &path : before)
        if (QFileInfo::exists(path))
            kept << path;
    if (kept != before)
        store(kept);
    return kept;
}
