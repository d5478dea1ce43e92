#pragma once

#include <QStringList>

// The project files opened or saved under a new name most recently, newest first, as canonical
// paths in the user defaults ("recentDocuments").
class RecentDocuments
{
public:
    static constexpr qsizetype maximumCount = 10;

    // How the list, and the document windows, name a file: its canonical path, or its absolute
    // path while it does not exist.
    static QString canonicalPath(const QString &path);

    static QStringList paths();
    // Puts `path` first, dropping an older entry for the same file and the oldest beyond the
    // maximum.
    static void add(const QString &path);
    static void remove(const QString &path);
    static void clear();
    // Drops the files that are no longer there and returns what remains.
    static QStringList prune();
};
