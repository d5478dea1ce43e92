/*
 * Builds the user-readable messages of a FileError. The description is one sentence that names the
 * file and says what failed. The reason is whatever description of the underlying failure was
 * given when the error was made.
 */
#include "model/fileerror.h"

#include <QFileInfo>

QString FileError::errorDescription() const
{
    // Only the last path component is shown: "/a/b/menu.kiosk" gives "menu.kiosk". An empty path,
    // or one ending in a slash, gives an empty name.
    const QString name = QFileInfo(m_path).fileName();
    // A name goes inside curly quotes; without one, the sentence starts with a plain "The file".
    const QString quoted =
        name.isEmpty() ? QStringLiteral("The file")
                       : QStringLiteral("The file \u201C") + name + QStringLiteral("\u201D");
    switch (m_code) {
    case Code::fileReadNoSuchFile:
        return quoted + QStringLiteral(" couldn\u2019t be opened because there is no such file.");
    case Code::fileReadNoPermission:
        return quoted +
               QStringLiteral(" couldn\u2019t be opened because you don\u2019t have permission to "
                              "view it.");
    case Code::fileReadCorruptFile:
        return quoted +
               QStringLiteral(
                   " couldn\u2019t be opened because it isn\u2019t in the correct format.");
    case Code::fileReadUnknown:
        return quoted + QStringLiteral(" couldn\u2019t be opened.");
    case Code::fileWriteNoPermission:
        return quoted +
               QStringLiteral(" couldn\u2019t be saved because you don\u2019t have permission.");
    case Code::fileWriteOutOfSpace:
        return quoted +
               QStringLiteral(" couldn\u2019t be saved because there isn\u2019t enough space.");
    case Code::fileWriteUnknown:
        return quoted + QStringLiteral(" couldn\u2019t be saved.");
    }
    // A code outside the listed cases gets the subject alone, with nothing said about the failure.
    return quoted;
}

std::optional<QString> FileError::failureReason() const
{
    // An empty underlying description counts as none, so no empty reason is offered.
    if (m_underlying.isEmpty())
        return std::nullopt;
    return m_underlying;
}
