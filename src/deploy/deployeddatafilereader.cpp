/*
 * Reads a deployed data file's name, version and deploy password from its XML, and keeps inputs
 * that would make the XML reader slow away from it. The byte-array entry first checks the overall
 * size. It then scans the raw bytes for an overlong tag or declaration. If none is found, the
 * whole input goes to the streaming reader; otherwise only the bytes before it do, and the error
 * names that tag's line. The streaming reader stops on its own at too deep nesting or too many
 * namespace declarations. The file entry refuses an oversized file before reading any of it.
 */
#include "deploy/deployeddatafilereader.h"

#include "model/regularfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

DeployedDataFile read(QXmlStreamReader &xml)
{
    // Starts from the default new project, so an element that never appears leaves the default
    // value in place.
    DeployedDataFile result{KioskProject::init(), std::nullopt};
    QString text;
    int depth = 0;
    // depth counts the elements open now; namespaces counts declarations over the whole document
    // and never drops when an element closes.
    qsizetype namespaces = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // resize keeps the capacity that clear() would give back.
            text.resize(0);
            namespaces += xml.namespaceDeclarations().size();
            // raiseError makes atEnd true, so the loop ends at its next check and nothing after
            // this element is read.
            if (++depth > maxDeployedDataDepth) {
                xml.raiseError(
                    QStringLiteral("Elements nested deeper than %1").arg(maxDeployedDataDepth));
            } else if (namespaces > maxDeployedDataNamespaces) {
                xml.raiseError(QStringLiteral("More than %1 namespace declarations")
                                   .arg(maxDeployedDataNamespaces));
            }
            break;
        case QXmlStreamReader::Characters:
            // Text can arrive in several pieces, so it accumulates until the element closes; a
            // child's start clears it, so an element keeps only the text after its last child.
            text.append(xml.text());
            break;
        case QXmlStreamReader::EndElement: {
            --depth;
            // The qualified name: a prefixed "p:name" is another element.
            const QStringView name = xml.qualifiedName();
            if (name == u"name")
                result.project.metadata.name = text.trimmed();
            else if (name == u"version")
                result.project.metadata.version = text.trimmed();
            else if (name == u"deployPassword")
                result.project.settings.deployPassword = text.trimmed();
            break;
        }
        default:
            break;
        }
    }
    if (xml.hasError()) {
        result.error = xml.errorString() + QStringLiteral(" (line ") +
                       QString::number(xml.lineNumber()) + u')';
    }
    return result;
}

// Just past the first `end` at or after `from`, or the end of `bytes`.
qsizetype skipPast(QByteArrayView bytes, qsizetype from, QByteArrayView end)
{
    const qsizetype at = bytes.indexOf(end, from);
    // For example, with bytes "a-->b", from 0 and end "-->", the match is at 1 and the result is
    // 4; an unterminated comment skips to the end of the input.
    return at < 0 ? bytes.size() : at + end.size();
}

struct OversizedMarkup
{
    // Where the refused '<' stands in the input.
    qsizetype offset;
    // Whether it began with "<!" and so was measured with its quoted literals included.
    bool declaration;
};

// The first tag or declaration longer than the reader accepts. Comments, processing instructions
// and CDATA sections are skipped whole; text between tags costs only the search for the next '<'.
std::optional<OversizedMarkup> findOversizedMarkup(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while ((pos = bytes.indexOf('<', pos)) >= 0) {
        const QByteArrayView rest = bytes.sliced(pos);
        if (rest.startsWith("<!--")) {
            pos = skipPast(bytes, pos + 4, "-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            pos = skipPast(bytes, pos + 9, "]]>");
            continue;
        }
        if (rest.startsWith("<?")) {
            pos = skipPast(bytes, pos + 2, "?>");
            continue;
        }
        // Any other "<!" opens a declaration such as a DOCTYPE.
        const bool declaration = rest.startsWith("<!");
        // length counts bytes after the '<'; quoted values count only inside a declaration.
        qsizetype length = 0;
        int depth = 0; // of a declaration's internal subset
        qsizetype i = pos + 1;
        while (i < size) {
            const char c = bytes[i];
            qsizetype next = i + 1;
            // A quote skips to its matching quote, so a '>' inside a value never ends the tag; an
            // unclosed quote runs to the end of the input.
            if (c == '"' || c == '\'') {
                next = skipPast(bytes, i + 1, QByteArrayView(&c, 1));
                if (declaration)
                    length += next - i;
            } else if (c == '>' && depth == 0) {
                ++i;
                break;
            } else if (declaration && c == '<' && bytes.sliced(i).startsWith("<!--")) {
                next = skipPast(bytes, i + 4, "-->");
                length += next - i;
            } else {
                if (declaration)
                    depth += c == '[' ? 1 : c == ']' ? -1 : 0;
                ++length;
            }
            // For example, a tag of 5000 bytes of attribute names is refused once length reaches
            // 4097.
            if (length > maxDeployedDataTagBytes)
                return OversizedMarkup{pos, declaration};
            i = next;
        }
        // i now stands just past the '>' or at the end, so the search resumes after this tag.
        pos = i;
    }
    return std::nullopt;
}

DeployedDataFile tooLarge()
{
    // Whole megabytes, rounded down by the integer division.
    return {KioskProject::init(), QStringLiteral("Data file larger than %1 MB")
                                      .arg(maxDeployedDataFileBytes / (1024 * 1024))};
}

} // namespace

DeployedDataFile readDeployedDataFile(const QByteArray &bytes)
{
    // Checked before the scan, so an oversized input costs no search.
    if (bytes.size() > maxDeployedDataFileBytes)
        return tooLarge();
    const std::optional<OversizedMarkup> oversized = findOversizedMarkup(bytes);
    if (!oversized) {
        QXmlStreamReader xml(bytes);
        return read(xml);
    }
    // What stands before the refused tag is read as far as it goes, as with any other fault.
    const QByteArray before = QByteArray::fromRawData(bytes.constData(), oversized->offset);
    QXmlStreamReader xml(before);
    DeployedDataFile result = read(xml);
    result.error =
        (oversized->declaration ? QStringLiteral("Document type declaration longer than %1 bytes")
                                : QStringLiteral("Tag longer than %1 bytes"))
            .arg(maxDeployedDataTagBytes) +
        QStringLiteral(" (line ") + QString::number(before.count('\n') + 1) + u')';
    return result;
}

DeployedDataFile readDeployedDataFile(const QString &path)
{
    QString failure;
    const std::unique_ptr<QFile> file = RegularFile::open(path, &failure);
    if (!file)
        return {KioskProject::init(), failure};
    // The size is checked before readAll, so an oversized file is never loaded.
    if (file->size() > maxDeployedDataFileBytes)
        return tooLarge();
    const QByteArray bytes = file->readAll();
    // A read error is reported in place of a parse of whatever partial buffer came back.
    if (file->error() != QFileDevice::NoError)
        return {KioskProject::init(), file->errorString()};
    return readDeployedDataFile(bytes);
}
