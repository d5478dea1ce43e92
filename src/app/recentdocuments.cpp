/*
 * Keeps the recent-documents list as a string list under one user-defaults key. Each call reads
 * the list fresh and writes the whole list back. Every path is turned into its canonical form
 * first, so the same file reached by different paths matches a single entry.
 */
#include "app/recentdocuments.h"

#include "platform/userdefaults.h"

#include <QFileInfo>

namespace {

const QString recentDocumentsKey = QStringLiteral("recentDocuments");

void store(const QStringList &paths)
{
    UserDefaults &defaults = UserDefaults::standard();
    // An empty list removes the key instead of storing an empty value.
    if (paths.isEmpty())
        defaults.remove(recentDocumentsKey);
    else
        defaults.setValue(recentDocumentsKey, paths);
}

} // namespace

QString RecentDocuments::canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QStringList RecentDocuments::paths()
{
    return UserDefaults::standard().value(recentDocumentsKey).toStringList();
}

void RecentDocuments::add(const QString &path)
{
    const QString entry = canonicalPath(path);
    QStringList list = paths();
    list.removeAll(entry);
    list.prepend(entry);
    // With ten entries and a new file, the new one goes first and mid(0, 10) cuts the eleventh,
    // oldest entry.
    store(list.mid(0, maximumCount));
}

void RecentDocuments::remove(const QString &path)
{
    QStringList list = paths();
    if (list.removeAll(canonicalPath(path)) > 0)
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
