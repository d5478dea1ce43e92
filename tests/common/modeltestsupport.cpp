/*
 * Helpers for model tests: they load the full sample project, rewrite one spot of a JSON tree by a
 * path of keys and indices, and turn table case descriptions into gtest names and Qt strings into
 * readable output.
 */
#include "modeltestsupport.h"

#include "testsupport.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cctype>

QByteArray fullProjectJson()
{
    return readFile(QStringLiteral(STALLORA_TEST_DATA_DIR "/full-project.kiosk"));
}

QJsonValue withChange(const QJsonValue &root, const QStringList &path,
                      const std::optional<QJsonValue> &value)
{
    // Walks one path element per call, copying each array or object on the way down and rebuilding
    // it on the way up, so `root` itself stays unchanged; path {"screens","0","name"} with no
    // value drops the name member of the first screen.
    if (path.isEmpty())
        return value.value_or(QJsonValue());
    const QString head = path.first();
    const QStringList rest = path.mid(1);
    if (root.isArray()) {
        QJsonArray array = root.toArray();
        const int index = head.toInt();
        if (rest.isEmpty() && !value)
            array.removeAt(index);
        else
            array[index] = withChange(array.at(index), rest, value);
        return array;
    }
    // Anything that is not an array is read as an object; toObject gives an empty object for other
    // values, so a change through a scalar builds a fresh object.
    QJsonObject object = root.toObject();
    if (rest.isEmpty() && !value)
        object.remove(head);
    else
        object[head] = withChange(object.value(head), rest, value);
    return object;
}

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

std::string caseName(const char *description)
{
    // "end unreadable, diagonal" becomes "end_unreadable__diagonal"; the cast keeps isalnum away
    // from negative char values.
    std::string name = description;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
