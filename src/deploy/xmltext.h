#pragma once

#include <QString>
#include <QStringView>

// Escaping for the XML that deployment writes by hand. Every mode drops what XML 1.0 cannot
// carry at all (C0 controls other than TAB, LF and CR; U+FFFE; U+FFFF; unpaired surrogates), so
// that a stray character in a project can never make the player's parser reject the file.
namespace XmlText {

enum class Mode
{
    // Element text of the data file: & < > " ' become entities.
    dataText,
    // Attribute values of the data file: as dataText, and TAB, LF and CR become character
    // references, which a parser would otherwise fold into spaces.
    dataAttribute,
    // Element text of the property list: & < > become entities.
    plistText,
};

void appendEscaped(QString &out, QStringView text, Mode mode);
QString escaped(QStringView text, Mode mode);

} // namespace XmlText
