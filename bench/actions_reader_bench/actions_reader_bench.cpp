// Times the preview's action strings through the real read-and-apply path against a bare
// QString::startsWith over the same strings, and the deployed data file's reader against a bare
// XML walk, and on a tag flood and a nested namespace chain against a real file. Prints ratios; run
// by hand, never as a test.
#include "benchproject.h"
#include "deploy/deployeddatafilereader.h"
#include "deploy/deploymentdatafile.h"
#include "deploy/previewactiondispatcher.h"
#include "model/kioskproject.h"
#include "platform/systemvolume.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int stringCount = 100'000;
constexpr int warmUpRuns = 3;
constexpr int timedRuns = 21;

double secondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median over timed runs of `work`'s time against `baseline`'s, after warm-up runs. The two
// run back to back in each round, so that a busy moment of the machine weighs on both.
double medianRatio(const std::function<void()> &work, const std::function<void()> &baseline)
{
    for (int i = 0; i < warmUpRuns; ++i) {
        work();
        baseline();
    }
    std::vector<double> ratios;
    for (int i = 0; i < timedRuns; ++i) {
        const double workSeconds = secondsOf(work);
        ratios.push_back(workSeconds / secondsOf(baseline));
    }
    std::nth_element(ratios.begin(), ratios.begin() + timedRuns / 2, ratios.end());
    return ratios[size_t(timedRuns / 2)];
}

// A volume tool that is always there and always answers, without starting a process.
class FakeVolumeRunner : public ProcessRunner
{
public:
    QString findExecutable(const QString &name) override
    {
        return name == u"wpctl" ? QStringLiteral("/usr/bin/wpctl") : QString();
    }
    std::optional<QByteArray> run(const QString &, const QStringList &) override
    {
        static const QByteArray output("Volume: 0.40\n");
        return output;
    }
};

// The preview's state as plain fields; deferral, posting, printing and opening are counted.
// Deferred work runs at once, so that alerts and focus resets still reach their setters.
struct PlainTarget : PreviewActionTarget
{
    const QList<KioskScreen> &screens() const override { return project.screens; }
    qint64 currentScreenIndex() const override { return index; }
    void setCurrentScreenIndex(qint64 value) override { index = value; }
    const QSet<QUuid> &hiddenComponentIds() const override { return hidden; }
    void setComponentHidden(const QUuid &id, bool value) override
    {
        if (value)
            hidden.insert(id);
        else
            hidden.remove(id);
    }
    const std::optional<QUuid> &focusedComponentId() const override { return focused; }
    void setFocusedComponentId(const std::optional<QUuid> &id) override { focused = id; }
    void showAlert(const QString &title, const QString &message) override
    {
        alertTitle = title;
        alertMessage = message;
        ++alerts;
    }
    void defer(std::function<void()> task) override
    {
        ++deferred;
        task();
    }
    void deferFocusReset(std::function<void()> task) override
    {
        ++deferred;
        task();
    }
    void postPlayback(const QUuid &, const QString &) override { ++posts; }
    bool stepVolume(int delta) override { return volume.step(delta); }
    bool toggleMute() override { return volume.toggleMute(); }
    void print() override { ++prints; }
    void openWebPage() override { ++opens; }

    KioskProject project = KioskProject::init();
    qint64 index = 0;
    QSet<QUuid> hidden;
    std::optional<QUuid> focused;
    QString alertTitle;
    QString alertMessage;
    SystemVolume volume{std::make_shared<FakeVolumeRunner>()};
    qint64 alerts = 0, deferred = 0, posts = 0, prints = 0, opens = 0;
};

// Every form of action string, valid and malformed, for a project of three screens whose first
// holds `onScreen` and whose second holds `elsewhere`.
QStringList actionForms(const QUuid &onScreen, const QUuid &elsewhere, const QUuid &screen)
{
    const QString here = onScreen.toString(QUuid::WithoutBraces);
    const QString there = elsewhere.toString(QUuid::WithoutBraces);
    return {
        "alert:Opening hours:9:00 to 17:00",
        "alert::",
        "alert:no second colon",
        "system:print",
        "system:quit",
        "system:volume_up",
        "system:volume_down",
        "system:mute_toggle",
        "system:open_url",
        "system:Print",
        "system:",
        "component:play:" + here,
        "component:Pause_Video:" + here.toUpper(),
        "component:stop:" + here,
        "component:reset_component:" + here,
        "component:hide:" + here,
        "component:show:" + here,
        "component:toggle_visibility:" + here,
        "component:focus:" + here,
        "component:play:" + there,
        "component:dance:" + here,
        "component:play:{" + here + "}",
        "component:play",
        "next",
        "next_screen",
        "previous",
        "previous_screen",
        "screen_1",
        "screen_02",
        "screen_+0",
        "screen_-1",
        "screen_",
        "screen_x",
        "screen_99999999999999999999",
        screen.toString(QUuid::WithoutBraces),
        QUuid::createUuid().toString(QUuid::WithoutBraces),
        "NEXT",
        "",
    };
}

double dispatchRatio()
{
    PlainTarget target;
    const PlacedComponent video{.componentType = ComponentType::video};
    const PlacedComponent other{.componentType = ComponentType::video};
    target.project.screens = {
        KioskScreen{.name = QStringLiteral("One"),
                    .components = {PlacedComponent{}, video, PlacedComponent{}}},
        KioskScreen{.name = QStringLiteral("Two"), .components = {other}},
        KioskScreen{.name = QStringLiteral("Three")}};
    const QStringList forms = actionForms(video.id, other.id, target.project.screens.at(2).id);
    std::vector<QString> actions;
    actions.reserve(stringCount);
    for (int i = 0; i < stringCount; ++i)
        actions.push_back(forms.at(i % forms.size()));

    PreviewActionDispatcher dispatcher(target);
    const KioskScreen &shown = target.project.screens.at(0);
    qint64 matches = 0;
    const double ratio = medianRatio(
        [&] {
            for (const QString &action : actions)
                dispatcher.apply(action, shown);
        },
        [&] {
            for (const QString &action : actions)
                matches += action.startsWith(u"component:");
        });

    // Keeps both loops' results alive, and shows that the actions did act.
    std::fprintf(
        stderr, "(%lld alerts, %lld deferred, %lld posts, %lld prints, %lld opens; %lld)\n",
        target.alerts, target.deferred, target.posts, target.prints, target.opens, matches);
    return ratio;
}

QByteArray realDataFile()
{
    return DeploymentDataFile::generate(BenchProject::build(100, 100), {}).toUtf8();
}

// The data file of a 100 × 100 project, read for its name, version and password, against a bare
// QXmlStreamReader walking the same bytes to their end.
double readerRatio()
{
    const QByteArray bytes = realDataFile();
    qsizetype lengths = 0;
    long long tokens = 0;
    const double ratio = medianRatio(
        [&] {
            const DeployedDataFile read = readDeployedDataFile(bytes);
            lengths += read.project.metadata.name.size();
        },
        [&] {
            QXmlStreamReader xml(bytes);
            while (!xml.atEnd())
                tokens += xml.readNext();
        });
    std::fprintf(stderr, "(%lld bytes; %lld, %lld)\n", static_cast<long long>(bytes.size()),
                 static_cast<long long>(lengths), tokens);
    return ratio;
}

// The reader on a hostile file, as large as the data file of a 100 × 100 project, against the
// reader on that data file.
double hostileRatio(const QByteArray &hostile, const QByteArray &real)
{
    qsizetype refused = 0;
    const double ratio =
        medianRatio([&] { refused += readDeployedDataFile(hostile).error ? 1 : 0; },
                    [&] { refused += readDeployedDataFile(real).error ? 1 : 0; });
    std::fprintf(stderr, "(%lld bytes against %lld; %lld refused)\n",
                 static_cast<long long>(hostile.size()), static_cast<long long>(real.size()),
                 static_cast<long long>(refused));
    return ratio;
}

// One start tag of attributes. It must be refused, not parsed: the XML reader's check of each
// attribute against every earlier one would take minutes.
double floodRatio()
{
    const QByteArray real = realDataFile();
    QByteArray flood = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KioskProject";
    flood.reserve(real.size() + 32);
    for (int i = 0; flood.size() < real.size() - 1; ++i)
        flood += " a" + QByteArray::number(i) + "=''";
    flood += '>';
    return hostileRatio(flood, real);
}

// A chain of nested elements that each declare one more namespace prefix. It must be refused near
// its top: the XML reader looks each prefixed name up past every prefix in scope, so reading it to
// its end would take quadratic time.
double namespaceChainRatio()
{
    const QByteArray real = realDataFile();
    QByteArray chain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p0:e xmlns:p0=\"urn:0\">";
    chain.reserve(real.size() + 64);
    for (int i = 1; chain.size() < real.size(); ++i)
        chain +=
            "<p0:e xmlns:q" + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + "\">";
    return hostileRatio(chain, real);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    std::printf("Action strings applied vs QString::startsWith: %.2fx (target <= 20)\n",
                dispatchRatio());
    std::fflush(stdout);
    std::printf("Data file reader vs bare QXmlStreamReader: %.2fx (target <= 1.5)\n",
                readerRatio());
    std::fflush(stdout);
    std::printf("Data file reader on a tag flood vs on the real data file: %.2fx (target <= 2)\n",
                floodRatio());
    std::fflush(stdout);
    std::printf(
        "Data file reader on a nested namespace chain vs on the real data file: %.2fx (target <= "
        "2)\n",
        namespaceChainRatio());
    return 0;
}
