#include "deploy/deployeddatafilereader.h"

#include "model/regularfile.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

DeployedDataFile read(QXmlStreamReader &xml)
{
    DeployedDataFile result{KioskProject::init(), std::nullopt};
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // resize keeps the capacity that clear() would give back.
            text.resize(0);
            break;
        case QXmlStreamReader::Characters:
            text.append(xml.text());
            break;
        case QXmlStreamReader::EndElement: {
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

} // namespace

DeployedDataFile readDeployedDataFile(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    return read(xml);
}

DeployedDataFile readDeployedDataFile(const QString &path)
{
    QString failure;
    const std::unique_ptr<QFile> file = RegularFile::open(path, &failure);
    if (!file)
        return {KioskProject::init(), failure};
    QXmlStreamReader xml(file.get());
    return read(xml);
}
