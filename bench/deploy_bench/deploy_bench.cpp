// Times a deployment against "cp -r" of the same media, and the data file against the project's
// JSON encoding. Prints ratios; run by hand, never as a test.
#include "benchproject.h"
#include "deploy/deploymentdatafile.h"
#include "deploy/kioskdeploymanager.h"
#include "model/projectjson.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 MiB = 1024 * 1024;

struct MediaFile
{
    const char *path; // under the media folder
    qint64 mebibytes;
};

// 500 MiB in several folders, with names that collide: two clip.mp4, logo.png beside Logo.PNG,
// and one file without an extension.
constexpr MediaFile mediaFiles[] = {
    {"a/clip.mp4", 120},   {"b/clip.mp4", 120},          {"c/intro.mov", 100},
    {"d/loop.avi", 80},    {"backgrounds/hall.jpg", 30}, {"backgrounds/lobby.jpg", 30},
    {"logos/logo.png", 8}, {"logos/Logo.PNG", 8},        {"raw/track", 4},
};

// What a deployment checks a media file's start for: a picture's header, a video's signature.
const QByteArray pictureStart = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000a49444154789c6300"
    "0100000500010d0a2db40000000049454e44ae426082");
// The explicit length of 24 keeps the bytes after the embedded zero bytes, where a plain
// char-pointer constructor would stop at the first one.
const QByteArray videoStart = QByteArray("\0\0\0\x18"
                                         "ftypisom\0\0\x02\0isomiso2",
                                         24);

// Only .jpg in lower case and .png in any case count as pictures, so logos/Logo.PNG is a picture,
// while raw/track, which has no extension, is treated as a video both for its start bytes and for
// its component kind.
bool isPicture(const QString &path)
{
    return path.endsWith(u".jpg") || path.endsWith(u".png", Qt::CaseInsensitive);
}

// Writes whole mebibytes of fresh random words after creating the folders; a size that is not a
// multiple of MiB would be rounded up, which none of the table's sizes needs. Only the first block
// gets the picture or video start laid over its opening bytes. Returns false if the file cannot be
// opened or a block is written short.
bool writeRandomFile(const QString &path, qint64 bytes, std::mt19937_64 &random)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One MiB held as 131072 64-bit words, refilled from the generator for each block.
    std::vector<quint64> block(MiB / sizeof(quint64));
    for (qint64 written = 0; written < bytes; written += MiB) {
        for (quint64 &word : block)
            word = random();
        if (written == 0) {
            const QByteArray &start = isPicture(path) ? pictureStart : videoStart;
            std::memcpy(block.data(), start.constData(), size_t(start.size()));
        }
        if (file.write(reinterpret_cast<const char *>(block.data()), MiB) != MiB)
            return false;
    }
    return true;
}

// The first screen, the one init() provides, gets one component per media file: a video with
// videoPath or an image with imagePath, each holding the file's full path under the media folder.
KioskProject mediaProject(const QString &mediaFolder)
{
    KioskProject project = KioskProject::init();
    project.metadata.name = QStringLiteral("Bench Kiosk");
    project.settings.deployPassword = QStringLiteral("bench");
    KioskScreen &screen = project.screens.first();
    for (const MediaFile &media : mediaFiles) {
        const QString path = mediaFolder + u'/' + QString::fromUtf8(media.path);
        const bool video = !isPicture(path);
        screen.components.append(PlacedComponent{
            .componentType = video ? ComponentType::video : ComponentType::image,
            .size = {320, 240},
            .properties = {{video ? QStringLiteral("videoPath") : QStringLiteral("imagePath"),
                            path}},
        });
    }
    return project;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Writes back what the last run left dirty and empties the output folder, outside the clock.
void settle(const QString &output)
{
    // Recreating the output stops a run from writing over an earlier run's files, and sync flushes
    // pending writes so that they are not paid for inside the next timed run.
    QDir(output).removeRecursively();
    QDir().mkpath(output);
    ::sync();
}

// The bytes of the regular files under `folder`.
qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    // Hidden files count too, and the walk goes into every subfolder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

// Returns the elapsed seconds even when the deployment fails or copies too little; those cases are
// only reported on stderr. The copied size is compared under the destination's Contents/Resources
// folder.
double timeDeploy(const KioskProject &project, const QString &output, qint64 mediaBytes)
{
    settle(output);
    KioskDeployManager manager;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = manager.deploySync(project, output);
    const double seconds = secondsSince(start);
    if (!ok)
        std::fprintf(stderr, "deployment failed: %s\n", qPrintable(manager.deployStatus().message));
    // A run that did not copy everything must not pass for a fast one.
    else if (bytesUnder(manager.destinationUrl().toLocalFile() +
                        QStringLiteral("/Contents/Resources")) < mediaBytes)
        std::fprintf(stderr, "deployment copied less than the media\n");
    return seconds;
}

double timeCopy(const QString &mediaFolder, const QString &output)
{
    settle(output);
    // cp is found on PATH and copies the media folder to output/media; waitForFinished(-1) waits
    // with no timeout, so the clock covers the whole copy.
    QProcess cp;
    const auto start = std::chrono::steady_clock::now();
    cp.start(QStringLiteral("cp"),
             {QStringLiteral("-r"), mediaFolder, output + QStringLiteral("/media")});
    cp.waitForFinished(-1);
    const double seconds = secondsSince(start);
    if (cp.exitStatus() != QProcess::NormalExit || cp.exitCode() != 0)
        std::fprintf(stderr, "cp -r failed: %s\n", cp.readAllStandardError().constData());
    return seconds;
}

void benchCopies()
{
    // Media and outputs on one file system, so that both sides copy the same way.
    QTemporaryDir root(QDir::currentPath() + QStringLiteral("/deploy_bench-XXXXXX"));
    const QString mediaFolder = root.filePath(QStringLiteral("media"));
    const QString output = root.filePath(QStringLiteral("out"));
    // The fixed seed gives the same media bytes on every run of the program.
    std::mt19937_64 random(7);
    qint64 total = 0;
    for (const MediaFile &media : mediaFiles) {
        if (!writeRandomFile(mediaFolder + u'/' + QString::fromUtf8(media.path),
                             media.mebibytes * MiB, random)) {
            std::fprintf(stderr, "cannot write the media under %s\n", qPrintable(root.path()));
            return;
        }
        // total counts mebibytes; the table adds up to 500, which is multiplied by MiB where bytes
        // are needed.
        total += media.mebibytes;
    }
    const KioskProject project = mediaProject(mediaFolder);
    std::printf("Media: %lld MiB in %zu files under %s\n", total, std::size(mediaFiles),
                qPrintable(root.path()));

    timeDeploy(project, output, total * MiB); // warm-up
    timeCopy(mediaFolder, output);
    std::vector<double> deploys, copies;
    // Deployment and copy alternate for three rounds, and the median of three is the middle run.
    for (int i = 0; i < 3; ++i) {
        deploys.push_back(timeDeploy(project, output, total * MiB));
        copies.push_back(timeCopy(mediaFolder, output));
    }
    const double deploy = BenchProject::median(deploys);
    const double copy = BenchProject::median(copies);
    std::printf("deploySync / cp -r                    %6.2fx  (target <= 1.3)  "
                "[%.3f s vs %.3f s]\n",
                deploy / copy, deploy, copy);
    // Leaves the output folder empty and flushed before the temporary folder is removed.
    settle(output);
}

void benchDataFile()
{
    const KioskProject project = BenchProject::build(100, 100);
    // Resource names and media paths are worked out once, outside the clock, so each round times
    // only the data file's generation with its UTF-8 conversion, against the JSON encoding.
    const UniqueNames names = DeploymentResources::uniqueResourceNames(project);
    const MediaPaths paths(project);
    std::vector<double> dataFile, json;
    qsizetype dataBytes = 0, jsonBytes = 0;
    // Of sixteen rounds, the first also records the two outputs' sizes and is not timed; median
    // then takes index 7 of the fifteen timed values (0.5 × 15 = 7.5, truncated), their true
    // middle.
    for (int i = 0; i < 16; ++i) {
        auto start = std::chrono::steady_clock::now();
        const QByteArray xml = DeploymentDataFile::generate(project, names, paths).toUtf8();
        const double xmlMicros = BenchProject::microsSince(start);
        start = std::chrono::steady_clock::now();
        const QByteArray encoded = ProjectJson::encode(project);
        const double jsonMicros = BenchProject::microsSince(start);
        if (i == 0) { // warm-up
            dataBytes = xml.size();
            jsonBytes = encoded.size();
            continue;
        }
        dataFile.push_back(xmlMicros);
        json.push_back(jsonMicros);
    }
    const double xml = BenchProject::median(dataFile);
    const double encode = BenchProject::median(json);
    std::printf("Project: 100 screens x 100 components; data file %.1f MB, JSON %.1f MB\n",
                double(dataBytes) / MiB, double(jsonBytes) / MiB);
    std::printf("data file / ProjectJson::encode       %6.2fx  (target <= 2.0)  "
                "[%.0f us vs %.0f us]\n",
                xml / encode, xml, encode);
}

} // namespace

// The in-memory data file comparison runs before the disk-bound copy comparison.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchDataFile();
    benchCopies();
    return 0;
}
