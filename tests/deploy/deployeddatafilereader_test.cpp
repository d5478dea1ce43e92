/*
 * Checks the reader of a deployed data file, which takes only the project name, version and deploy
 * password from the XML and leaves the rest of the project as the initial one. A round trip
 * through the writer comes first, then a table of well-formed files showing which element text is
 * taken. Malformed or oversized files must keep the values read before the failure and report an
 * error, naming the broken bound where there is one. The last tests read from paths: entries that
 * are not regular files, and a sparse file over the size bound.
 */
#include "deploy/deployeddatafilereader.h"

#include "deploy/deploymentdatafile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Wraps the elements under test in an XML declaration and the KioskProject and metadata elements a
// written file has.
QByteArray metadata(const char *inner)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KioskProject><metadata>") +
           inner + "</metadata></KioskProject>";
}

// `depth` elements, each inside the one before; the first declares the prefix p0 and each of the
// others one more prefix. The innermost holds `inner`.
QByteArray nested(int depth, const QByteArray &inner, bool declaring)
{
    // For example, depth 3 with declaring set gives <p0:e xmlns:p0="urn:0"><p0:e
    // xmlns:q1="urn:1"><p0:e xmlns:q2="urn:2"> before inner and three </p0:e> after it; every
    // element uses p0, so the first declaration must stay in scope all the way down.
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < depth; ++i) {
        if (!declaring) {
            open += "<e>";
            close += "</e>";
            continue;
        }
        open += "<p0:e xmlns:" + (i == 0 ? QByteArray("p0") : "q" + QByteArray::number(i)) +
                "=\"urn:" + QByteArray::number(i) + "\">";
        close += "</p0:e>";
    }
    return open + inner + close;
}

// The name carries markup characters and quotes, and the password carries leading and trailing
// spaces and ]]>, so both must come back through the writer's escaping.
TEST(DeployedDataFileReader, ReadsWhatTheWriterWrites)
{
    KioskProject project = KioskProject::init();
    project.metadata.name = QString::fromUtf8("Café <Nord> & \"Süd\"");
    project.metadata.version = QStringLiteral("2.1");
    project.settings.deployPassword = QStringLiteral(" k7 ]]> ");
    const QByteArray bytes = DeploymentDataFile::generate(project, {}).toUtf8();

    const DeployedDataFile read = readDeployedDataFile(bytes);
    // The message is printed only when an error is reported.
    EXPECT_FALSE(read.error) << read.error.value_or(QString()).toStdString();
    EXPECT_EQ(read.project.metadata.name, project.metadata.name);
    EXPECT_EQ(read.project.metadata.version, QStringLiteral("2.1"));
    // The reader trims what it reads, the password included.
    EXPECT_EQ(read.project.settings.deployPassword, QStringLiteral("k7 ]]>"));
    // Nothing but the three values: the screens are the default project's.
    EXPECT_EQ(read.project.screens.size(), KioskProject::init().screens.size());
}

TEST(DeployedDataFileReader, ElementsAndTheirText)
{
    const KioskProject fresh = KioskProject::init();
    // Each case gives the expected name, version and password, with the initial project's values
    // where the file sets none. Text is trimmed, blank text gives an empty value, the last of
    // repeated elements wins, elements count at any depth, a prefixed name is another element, and
    // text stops at a child's start, so name a<b/>c gives c. The deep case puts eight declaring
    // elements around maxDeployedDataDepth − 9 plain ones, so the name element sits at 8 + (depth
    // − 9) + 1, exactly the depth bound.
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString projectName;
        QString version;
        QString password;
    } cases[] = {
        {"trimmed", metadata("<name>\n  Lobby Kiosk \n</name>"), "Lobby Kiosk",
         fresh.metadata.version, ""},
        {"only blanks", metadata("<name> \n\t </name>"), "", fresh.metadata.version, ""},
        {"the last of two wins", metadata("<version>1</version><version>3.0</version>"),
         fresh.metadata.name, "3.0", ""},
        {"anywhere in the file", "<a><b><deployPassword>x</deployPassword></b></a>",
         fresh.metadata.name, fresh.metadata.version, "x"},
        {"CDATA and entities", metadata("<name><![CDATA[A<B]]> &amp; C</name>"), "A<B & C",
         fresh.metadata.version, ""},
        {"a prefix makes another element",
         "<r xmlns:p=\"urn:x\"><p:name>no</p:name><name>yes</name><p:name>no</p:name></r>", "yes",
         fresh.metadata.version, ""},
        {"an element's text ends at the next start", metadata("<name>a<b/>c</name>"), "c",
         fresh.metadata.version, ""},
        {"as deep and with as many namespaces as allowed",
         nested(maxDeployedDataNamespaces,
                nested(maxDeployedDataDepth - 9, "<name>Deep</name>", false), true),
         "Deep", fresh.metadata.version, ""},
        // Only markup counts towards a tag's bound: a page of text in a property's value, a quoted
        // '>', long text, comments and CDATA sections are read as they are.
        {"a long attribute value before the name",
         "<r><property name=\"text\" value=\"a>b " + QByteArray(1 << 20, 'x') +
             "\"/><name>Lobby</name></r>",
         "Lobby", fresh.metadata.version, ""},
        {"long text, comments and CDATA",
         "<r><!-- " + QByteArray(10000, '<') + " --><![CDATA[" + QByteArray(10000, '<') +
             "]]><?pi " + QByteArray(10000, '<') + "?>" + QByteArray(10000, 'x') +
             "<name>Lobby</name></r>",
         "Lobby", fresh.metadata.version, ""},
    };
    // Each case is read on its own and none may report an error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DeployedDataFile read = readDeployedDataFile(c.bytes);
        EXPECT_FALSE(read.error);
        EXPECT_EQ(read.project.metadata.name, c.projectName);
        EXPECT_EQ(read.project.metadata.version, c.version);
        EXPECT_EQ(read.project.settings.deployPassword, c.password);
    }
}

TEST(DeployedDataFileReader, HostileFilesKeepWhatWasReadAndReportTheError)
{
    // Ten levels of ten references each: 10^10 characters if expanded.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">";
    for (char level = 'b'; level <= 'j'; ++level) {
        const QByteArray reference = QByteArray("&") + char(level - 1) + ';';
        bomb += QByteArray("<!ENTITY ") + level + " \"" + reference.repeated(10) + "\">";
    }
    // The name comes before the first reference to the bomb, so it is read before anything could
    // expand.
    bomb += "]><r><name>kept</name><version>&j;</version></r>";
    // The stream reader checks each attribute against every earlier one of its tag: 200,000 of
    // them took minutes, in a tag or in an entity's text.
    QByteArray attributes;
    // Each attribute has its own name, a0 to a199999, so no duplicate ends the parse early.
    for (int i = 0; i < 200000; ++i)
        attributes += " a" + QByteArray::number(i) + "=''";
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString projectName; // empty: the default project's
        const char *error = nullptr;
    } cases[] = {
        {"empty", "", {}},
        {"truncated after a value", metadata("<name>kept</name><version>2").left(80), "kept"},
        {"ill-formed", "<r><name>kept</name><version>2</r>", "kept"},
        {"undeclared entity", "<r><name>kept</name><version>&nope;</version></r>", "kept"},
        {"control character", "<r><name>kept</name><version>\x01</version></r>", "kept"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<r><name>kept</name><version>&x;</version></r>",
         "kept"},
        {"entity bomb", bomb, "kept"},
        {"attribute flood", "<r>\n<name>kept</name>\n<version" + attributes + ">2</version></r>",
         "kept", "Tag longer than 4096 bytes (line 3)"},
        {"unclosed attribute flood", "<r><name>kept</name><version" + attributes, "kept"},
        {"attribute flood in an entity",
         "<!DOCTYPE r [<!ENTITY e \"<x" + attributes + "/>\">]><r><name>lost</name>&e;</r>",
         {},
         "Document type declaration longer than 4096 bytes (line 1)"},
        {"huge element name",
         "<r><name>kept</name><" + QByteArray(maxDeployedDataTagBytes, 'v') + ">2</r>", "kept"},
        {"deep nesting", "<r><name>kept</name>\n" + nested(100000, "<name>lost</name>", false),
         "kept", "Elements nested deeper than 64 (line 2)"},
        // Each element adds a prefix that every later prefixed name is looked up past: a chain a
        // hundred thousand deep took 23 s.
        {"nested namespace chain",
         "<r><name>kept</name>\n" + nested(100000, "<name>lost</name>", true), "kept",
         "More than 8 namespace declarations (line 2)"},
        {"namespaces declared side by side",
         "<r><name>kept</name>\n" +
             QByteArray("<e xmlns:p=\"urn:x\"/>").repeated(maxDeployedDataNamespaces + 1) +
             "<name>lost</name></r>",
         "kept", "More than 8 namespace declarations (line 2)"},
        {"over the file bound",
         metadata("<name>unread</name>") + QByteArray(maxDeployedDataFileBytes, ' '),
         {},
         "Data file larger than 64 MB"},
    };
    // Every case, with or without an error, must keep the name read before the failure.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DeployedDataFile read = readDeployedDataFile(c.bytes);
        EXPECT_EQ(read.project.metadata.name,
                  c.projectName.isEmpty() ? KioskProject::init().metadata.name : c.projectName);
        // Never the file outside, never the expansion.
        EXPECT_FALSE(read.project.metadata.version.contains(u"root:"));
        // Stays far below the 10^10 characters the bomb would expand to.
        EXPECT_LT(read.project.metadata.version.size(), 100000);
        // The external entity case need not report an error, only keep the outside file's contents
        // out of the version.
        if (QByteArrayView(c.name) != "external entity") {
            EXPECT_TRUE(read.error);
        }
        if (c.error) {
            EXPECT_EQ(read.error.value_or(QString()), QString::fromUtf8(c.error));
        }
    }
}

// A folder, a FIFO and a missing path must each fail and leave the initial project; opening a FIFO
// for reading waits until a writer opens it, so the reader must refuse it without opening it that
// way. A regular file beside them is read normally.
TEST(DeployedDataFileReader, PathsThatAreNotRegularFilesFailWithoutBlocking)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = dir.filePath(QStringLiteral("StalloraData.xml"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(metadata("<name>From disk</name>"));
    }
    for (const QString &path : {dir.path(), fifo, dir.filePath(QStringLiteral("gone.xml"))}) {
        SCOPED_TRACE(path.toStdString());
        const DeployedDataFile read = readDeployedDataFile(path);
        EXPECT_TRUE(read.error);
        EXPECT_EQ(read.project.metadata.name, KioskProject::init().metadata.name);
    }
    const DeployedDataFile read = readDeployedDataFile(file);
    EXPECT_FALSE(read.error);
    EXPECT_EQ(read.project.metadata.name, QStringLiteral("From disk"));
}

// The size is checked before any reading: the name written at the file's head must not be read,
// and the error text is fixed.
TEST(DeployedDataFileReader, AFileOverTheBoundIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("StalloraData.xml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(metadata("<name>unread</name>"));
    // Sparse: the file system holds only its head.
    ASSERT_TRUE(file.resize(maxDeployedDataFileBytes + 1));
    file.close();

    const DeployedDataFile read = readDeployedDataFile(path);
    EXPECT_EQ(read.error, QStringLiteral("Data file larger than 64 MB"));
    EXPECT_EQ(read.project.metadata.name, KioskProject::init().metadata.name);
}

} // namespace
