/*
 * Tests SystemVolume, which reads the default output's volume and then sets or mutes it through
 * wpctl, pactl or amixer. Most tests hand it a FakeRunner that answers from a table and records
 * each command line, so the exact sequence of calls can be compared. The parse tests feed the
 * three static parsers captured outputs and malformed text. The step and mute tests check that
 * volume is read, changed, clamped to 0–100 and unmuted, that failing tools are skipped, and that
 * the tool that worked is asked first next time. QProcessRunner is checked against real programs,
 * and pactl is checked end to end against a private PulseAudio server.
 */
#include "platform/systemvolume.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Captured outputs (LC_ALL=C) of the three tools.
const QByteArray wpctl40 = "Volume: 0.40\n";
// The [MUTED] suffix must not stop the number being read; the step test uses this output to check
// that an unmute follows.
const QByteArray wpctl40Muted = "Volume: 0.40 [MUTED]\n";
// A level above 1.00 is a boosted volume of 150, which a step must clamp back to 100.
const QByteArray wpctlBoosted = "Volume: 1.50\n";
// pactl prints a raw value, a percentage and decibels per channel; only the percentage, here 40,
// is the volume.
const QByteArray pactl40 = "Volume: front-left: 26214 /  40% / -23.88 dB,   front-right: 26214 /  "
                           "40% / -23.88 dB\n        balance 0.00\n";
const QByteArray pactlBoosted = "Volume: front-left: 98304 / 150% / 10.57 dB,   front-right: "
                                "98304 / 150% / 10.57 dB\n        balance 0.00\n";
// The raw 62259 is not the result; the bracketed 95% is, and [off] marks the control as muted.
const QByteArray amixer95Off = "Simple mixer control 'Master',0\n"
                               "  Capabilities: pvolume pswitch pswitch-joined\n"
                               "  Playback channels: Front Left - Front Right\n"
                               "  Limits: Playback 0 - 65536\n"
                               "  Mono:\n"
                               "  Front Left: Playback 62259 [95%] [off]\n"
                               "  Front Right: Playback 62259 [95%] [off]\n";

// Tools that answer from a table; every call is recorded as "program arg arg ...".
class FakeRunner : public ProcessRunner
{
public:
    // Only installed names resolve to a path; the empty string for the others makes SystemVolume
    // skip that tool without running it.
    QString findExecutable(const QString &name) override
    {
        return installed.contains(name) ? "/usr/bin/" + name : QString();
    }
    std::optional<QByteArray> run(const QString &program, const QStringList &arguments) override
    {
        // Only the program's base name goes into the key, so "/usr/bin/wpctl" matches answers
        // written as "wpctl ...".
        const QString call = program.section('/', -1) + ' ' + arguments.join(' ');
        calls << call;
        const auto found = answers.constFind(call);
        // An unlisted command succeeds with empty output only while setsSucceed holds and it is
        // not a read (" get" matches get-volume and get-sink-volume, " sget" the amixer read);
        // unlisted reads always fail.
        if (found == answers.cend())
            return setsSucceed && !call.contains(" get") && !call.contains(" sget")
                       ? std::optional<QByteArray>(QByteArray())
                       : std::nullopt;
        // A listed answer may itself be std::nullopt, which stands for a tool that ran and failed.
        return *found;
    }

    QStringList installed;
    // Keyed by the same "program arg arg" text that run records.
    QHash<QString, std::optional<QByteArray>> answers;
    // Cleared by a test to make every unlisted set or toggle fail.
    bool setsSucceed = true;
    QStringList calls;
};

// Pairs one FakeRunner with a SystemVolume that shares it, so tests can change answers between
// calls.
struct Volume
{
    explicit Volume(QStringList installed) : runner(std::make_shared<FakeRunner>())
    {
        runner->installed = std::move(installed);
    }
    // Hands back the calls made so far and empties the record, so each check sees only the calls
    // since the last take.
    QStringList take() { return std::exchange(runner->calls, {}); }

    std::shared_ptr<FakeRunner> runner;
    // Declared after runner so that runner is built first; members are initialised in declaration
    // order.
    SystemVolume volume{runner};
};

TEST(SystemVolumeParse, CapturedOutputsOfEachTool)
{
    EXPECT_EQ(SystemVolume::parseWpctlVolume(wpctl40), 40);
    EXPECT_EQ(SystemVolume::parseWpctlVolume(wpctl40Muted), 40);
    EXPECT_EQ(SystemVolume::parseWpctlVolume(wpctlBoosted), 150);
    // Rounded half up on the decimal digits as printed.
    EXPECT_EQ(SystemVolume::parseWpctlVolume("Volume: 0.355"), 36);
    // 99.49 percent rounds down to 99, with the mute flag ignored.
    EXPECT_EQ(SystemVolume::parseWpctlVolume("Volume: 0.9949 [MUTED]"), 99);
    // A level with no decimal part is still read, 1 giving 100.
    EXPECT_EQ(SystemVolume::parseWpctlVolume("Volume: 1"), 100);
    EXPECT_EQ(SystemVolume::parsePactlVolume(pactl40), 40);
    EXPECT_EQ(SystemVolume::parsePactlVolume(pactlBoosted), 150);
    EXPECT_EQ(SystemVolume::parseAmixerVolume(amixer95Off), 95);
    // amixer's single-channel "Mono:" line is read the same way.
    EXPECT_EQ(SystemVolume::parseAmixerVolume("  Mono: Playback 31 [100%] [0.00dB] [on]\n"), 100);

    // Empty text, no digits, a sign, an exponent, a trailing point, a level too large and error
    // messages all give no volume rather than a guess.
    for (const QByteArray &garbage :
         {QByteArray(), QByteArray("Volume:"), QByteArray("Volume: ."), QByteArray("Volume: 0.4x"),
          QByteArray("Volume: -0.4"), QByteArray("Volume: 1e300"), QByteArray("Volume: 1."),
          QByteArray("Volume: 12345.00"), QByteArray("Connection failure: Connection refused\n")})
        EXPECT_EQ(SystemVolume::parseWpctlVolume(garbage), std::nullopt) << garbage.data();
    // pactl's percentage must stand in the form pactl prints; a space before %, letters before the
    // digits, brackets or an overlong number are refused.
    for (const QByteArray &garbage :
         {QByteArray(), QByteArray("Volume: %"), QByteArray("50 %"), QByteArray("x50%"),
          QByteArray("Volume: 12345678%"), QByteArray("[50%]")})
        EXPECT_EQ(SystemVolume::parsePactlVolume(garbage), std::nullopt) << garbage.data();
    // amixer's percentage must be inside a closed bracket pair holding digits.
    for (const QByteArray &garbage :
         {QByteArray(), QByteArray("Playback 50%"), QByteArray("[50%"), QByteArray("[%]"),
          QByteArray("amixer: Unable to find simple control 'Master',0\n")})
        EXPECT_EQ(SystemVolume::parseAmixerVolume(garbage), std::nullopt) << garbage.data();
}

TEST(SystemVolumeStep, SetsTheClampedAbsoluteValueThenUnmutesWithEachTool)
{
    Volume wp({"wpctl", "pactl", "amixer"});
    wp.runner->answers["wpctl get-volume @DEFAULT_AUDIO_SINK@"] = wpctl40Muted;
    // 40 + 10 = 50 is written as "0.50", and an unmute follows the set.
    EXPECT_TRUE(wp.volume.step(10));
    EXPECT_EQ(wp.take(), (QStringList{"wpctl get-volume @DEFAULT_AUDIO_SINK@",
                                      "wpctl set-volume @DEFAULT_AUDIO_SINK@ 0.50",
                                      "wpctl set-mute @DEFAULT_AUDIO_SINK@ 0"}));
    wp.runner->answers["wpctl get-volume @DEFAULT_AUDIO_SINK@"] = wpctlBoosted;
    // 150 − 10 = 140 is clamped to 100, written as "1.00"; the step is taken from the read value,
    // not from the clamped range.
    EXPECT_TRUE(wp.volume.step(-10));
    EXPECT_EQ(wp.take().at(1), "wpctl set-volume @DEFAULT_AUDIO_SINK@ 1.00");

    Volume pa({"pactl", "amixer"});
    pa.runner->answers["pactl get-sink-volume @DEFAULT_SINK@"] = pactlBoosted;
    // 150 + 10 = 160 is clamped to 100%; pactl is unmuted by a separate command, like wpctl.
    EXPECT_TRUE(pa.volume.step(10));
    EXPECT_EQ(pa.take(), (QStringList{"pactl get-sink-volume @DEFAULT_SINK@",
                                      "pactl set-sink-volume @DEFAULT_SINK@ 100%",
                                      "pactl set-sink-mute @DEFAULT_SINK@ 0"}));
    pa.runner->answers["pactl get-sink-volume @DEFAULT_SINK@"] = QByteArray(
        "Volume: front-left: 3277 /   5% / -78.00 dB,   front-right: 3277 /   5% / -78.00 dB\n");
    // 5 − 10 = −5 is clamped to 0%.
    EXPECT_TRUE(pa.volume.step(-10));
    EXPECT_EQ(pa.take().at(1), "pactl set-sink-volume @DEFAULT_SINK@ 0%");

    Volume al({"amixer"});
    al.runner->answers["amixer -M sget Master"] = amixer95Off;
    // 95 + 10 = 105 is clamped to 100%, and amixer sets and unmutes in one sset, so only two calls
    // are made; -M is passed on both the read and the set.
    EXPECT_TRUE(al.volume.step(10));
    EXPECT_EQ(al.take(),
              (QStringList{"amixer -M sget Master", "amixer -M sset Master 100% unmute"}));
    EXPECT_EQ(al.volume.lastBackend(), SystemVolume::Backend::amixer);
}

TEST(SystemVolumeStep, FallsThroughToolsThatFailAndRemembersTheOneThatWorked)
{
    Volume v({"wpctl", "pactl", "amixer"});
    // wpctl is there but no PipeWire runs; pactl answers garbage; amixer works.
    v.runner->answers["wpctl get-volume @DEFAULT_AUDIO_SINK@"] = std::nullopt;
    // So does a read whose output does not parse.
    v.runner->answers["pactl get-sink-volume @DEFAULT_SINK@"] = QByteArray("No sink\n");
    v.runner->answers["amixer -M sget Master"] = amixer95Off;
    // 95 − 10 = 85 is set through amixer, the first tool whose read worked.
    EXPECT_TRUE(v.volume.step(-10));
    EXPECT_EQ(v.take(), (QStringList{"wpctl get-volume @DEFAULT_AUDIO_SINK@",
                                     "pactl get-sink-volume @DEFAULT_SINK@",
                                     "amixer -M sget Master", "amixer -M sset Master 85% unmute"}));
    EXPECT_TRUE(v.volume.toggleMute());
    // The remembered tool is used straight away, and amixer's toggle is sent without -M.
    EXPECT_EQ(v.take(), QStringList{"amixer sset Master toggle"});

    // A failing set after a good read is reported, and the next tool is not asked to guess.
    v.runner->setsSucceed = false;
    EXPECT_FALSE(v.volume.step(10));
    // The two calls are amixer's read and set: the remembered tool is tried first, and no other
    // tool is tried once its set fails.
    EXPECT_EQ(v.take().size(), 2);

    // With nothing installed nothing is run, both actions fail and no tool is remembered.
    Volume none({});
    EXPECT_FALSE(none.volume.step(10));
    EXPECT_FALSE(none.volume.toggleMute());
    EXPECT_TRUE(none.take().isEmpty());
    EXPECT_EQ(none.volume.lastBackend(), std::nullopt);
}

TEST(SystemVolumeMute, TogglesWithTheFirstToolThatAnswers)
{
    Volume v({"wpctl", "pactl"});
    // A failing toggle falls through to the next installed tool.
    v.runner->answers["wpctl set-mute @DEFAULT_AUDIO_SINK@ toggle"] = std::nullopt;
    EXPECT_TRUE(v.volume.toggleMute());
    EXPECT_EQ(v.take(), (QStringList{"wpctl set-mute @DEFAULT_AUDIO_SINK@ toggle",
                                     "pactl set-sink-mute @DEFAULT_SINK@ toggle"}));
    // The second toggle goes to pactl alone, the tool that worked last time.
    EXPECT_TRUE(v.volume.toggleMute());
    EXPECT_EQ(v.take(), QStringList{"pactl set-sink-mute @DEFAULT_SINK@ toggle"});
}

TEST(QProcessRunner, CLocaleExitCodesAndAHungToolKilledInTime)
{
    // The 300 is the limit that the hung sleep below is held to.
    QProcessRunner runner(QProcessEnvironment::systemEnvironment(), 300);
    const QString env = runner.findExecutable("env");
    ASSERT_FALSE(env.isEmpty());
    // env prints its environment one variable per line, so LC_ALL=C must be either the first line
    // or follow a newline.
    const std::optional<QByteArray> output = runner.run(env, {});
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->contains("\nLC_ALL=C\n") || output->startsWith("LC_ALL=C\n"));

    // Arguments go to the program as they are, never through a shell.
    EXPECT_EQ(runner.run(runner.findExecutable("echo"), {"$HOME;", "a b"}),
              QByteArray("$HOME; a b\n"));
    // A nonzero exit status gives no output.
    EXPECT_EQ(runner.run(runner.findExecutable("false"), {}), std::nullopt);
    // So does a program that cannot be started.
    EXPECT_EQ(runner.run("/nonexistent/tool", {}), std::nullopt);

    QElapsedTimer timer;
    timer.start();
    // sleep 30 must be stopped and reported as failing well within two seconds.
    EXPECT_EQ(runner.run(runner.findExecutable("sleep"), {"30"}), std::nullopt);
    EXPECT_LT(timer.elapsed(), 2000);
}

// Only pactl, so that nothing reaches the machine's own sound server through the other tools.
class PactlOnlyRunner : public QProcessRunner
{
public:
    using QProcessRunner::QProcessRunner;
    // Every other name reports not installed, so SystemVolume can only choose pactl.
    QString findExecutable(const QString &name) override
    {
        return name == u"pactl" ? QProcessRunner::findExecutable(name) : QString();
    }
};

// A private PulseAudio server with a null sink, on a socket in a temporary folder.
TEST(SystemVolumeRealServer, PactlStepsClampsUnmutesAndToggles)
{
    // Looked up in the test's own environment; without both programs the test is skipped rather
    // than failed.
    const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
    const QString pactl = QStandardPaths::findExecutable("pactl");
    if (pulseaudio.isEmpty() || pactl.isEmpty())
        GTEST_SKIP() << "needs pulseaudio and pactl (packages pulseaudio, pulseaudio-utils)";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString runtime = folder.filePath("runtime");
    const QString home = folder.filePath("home");
    // runtime and HOME live in the temporary folder, so the server writes no state into the user's
    // folders.
    ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(home));
    // The XDG base directory rules require the runtime folder to be private to its owner, mode
    // 0700.
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner));
    const QString socket = folder.filePath("native");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("HOME", home);

    QProcess server;
    server.setProcessEnvironment(environment);
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    // -n skips the default startup script, so the server holds only a null sink named test and a
    // native socket open to any client.
    server.start(pulseaudio,
                 {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                  "--load=module-null-sink sink_name=test",
                  "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    // Runs on every way out of the test, including skips and failed assertions; a server that
    // ignores termination is killed.
    const auto stopServer = qScopeGuard([&] {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    });

    // Points every pactl this runner starts at the private socket, not at the machine's own
    // server.
    environment.insert("PULSE_SERVER", "unix:" + socket);
    const auto runner = std::make_shared<PactlOnlyRunner>(environment);
    QElapsedTimer waited;
    waited.start();
    // Polls pactl info every 100 ms until the server answers, giving up after five seconds or once
    // the server has exited.
    while (!runner->run(pactl, {"info"})) {
        if (waited.elapsed() > 5000 || server.state() == QProcess::NotRunning)
            GTEST_SKIP() << "the PulseAudio server did not start";
        QThread::msleep(100);
    }

    const QString sink = "@DEFAULT_SINK@";
    // Puts the sink into a known state directly with pactl, without going through SystemVolume.
    const auto set = [&](const QString &percent, const QString &mute) {
        ASSERT_TRUE(runner->run(pactl, {"set-sink-volume", sink, percent}));
        ASSERT_TRUE(runner->run(pactl, {"set-sink-mute", sink, mute}));
    };
    const auto volumeNow = [&] {
        return SystemVolume::parsePactlVolume(
            runner->run(pactl, {"get-sink-volume", sink}).value_or(QByteArray()));
    };
    const auto mutedNow = [&] {
        return runner->run(pactl, {"get-sink-mute", sink}).value_or(QByteArray()).trimmed();
    };

    SystemVolume volume(runner);
    set("95%", "1");
    // 95 + 10 = 105 is clamped to 100, and the sink that was muted is now unmuted.
    EXPECT_TRUE(volume.step(10));
    EXPECT_EQ(volumeNow(), 100);
    EXPECT_EQ(mutedNow(), "Mute: no");
    set("150%", "0");
    EXPECT_TRUE(volume.step(10));
    // 150 + 10 = 160 is clamped to 100.
    EXPECT_EQ(volumeNow(), 100);
    set("5%", "1");
    EXPECT_TRUE(volume.step(-10));
    // 5 − 10 = −5 is clamped to 0, and the sink is unmuted again.
    EXPECT_EQ(volumeNow(), 0);
    EXPECT_EQ(mutedNow(), "Mute: no");
    // A step down from 0 stays at 0, and the step up that follows gives exactly 10.
    EXPECT_TRUE(volume.step(-10));
    EXPECT_EQ(volumeNow(), 0);
    EXPECT_TRUE(volume.step(10));
    EXPECT_EQ(volumeNow(), 10);
    EXPECT_EQ(volume.lastBackend(), SystemVolume::Backend::pactl);

    // Two toggles in a row mute and then unmute the real sink.
    EXPECT_TRUE(volume.toggleMute());
    EXPECT_EQ(mutedNow(), "Mute: yes");
    EXPECT_TRUE(volume.toggleMute());
    EXPECT_EQ(mutedNow(), "Mute: no");
}

} // namespace
