// The scene graph chosen at start-up: the rule (what the user asks for, then the machine's OpenGL
// renderer) and the app started on it, which says once in its log what it chose and why.
#include "ui_driver.h"
#include "widgets/player/scene_graph_choice.h"

#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QTest>

// Lets the optional travel through the test table, which stores its cells as QVariant. It has to
// stand at global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Taken from the rule itself, so the expected origins follow a rename. The log lines in the second
// table spell the variable out and would need changing by hand.
const QString option = QLatin1String(SceneGraphRule::option);
const QString variable = QLatin1String(SceneGraphRule::environmentVariable);

} // namespace

// The two table tests call the rule with made-up arguments and renderer names, so they give the
// same result on any machine. Only the last slot starts the app and depends on the real graphics
// set-up.
class TestGraphicsCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void requestComesFromTheOptionBeforeTheEnvironment_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("value"); // "" for no request
        QTest::addColumn<QString>("origin");
        const QString app = QStringLiteral("korvane");
        QTest::newRow("nothing") << QStringList{app} << ""
                                 << ""
                                 << "";
        QTest::newRow("option with =") << QStringList{app, "--scene-graph=opengl"} << ""
                                       << "opengl" << option;
        QTest::newRow("option and value") << QStringList{app, "--scene-graph", "software"} << ""
                                          << "software" << option;
        // Both sources are set and disagree; the value and its origin must both come from the
        // option.
        QTest::newRow("option wins") << QStringList{app, "--scene-graph=opengl"} << "software"
                                     << "opengl" << option;
        QTest::newRow("environment") << QStringList{app} << "software"
                                     << "software" << variable;
        // An option at the end with nothing after it counts as no request, so the environment
        // decides and is named as the origin.
        QTest::newRow("option without value") << QStringList{app, "--scene-graph"} << "opengl"
                                              << "opengl" << variable;
        // The first argument is the program's own name and is skipped even when it looks like the
        // option.
        QTest::newRow("program name is no option") << QStringList{"--scene-graph=opengl"} << ""
                                                   << ""
                                                   << "";
    }

    void requestComesFromTheOptionBeforeTheEnvironment() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(QString, value);
        QFETCH(QString, origin);
        const auto request = SceneGraphRule::requestFrom(arguments, environment);
        // An empty value column means that no request may come back at all; the origin is then not
        // compared.
        QCOMPARE(request.has_value(), !value.isEmpty());
        if (request) {
            QCOMPARE(request->value, value);
            QCOMPARE(request->origin, origin);
        }
    }

    void choiceFollowsTheRequestThenTheRenderer_data() {
        QTest::addColumn<QString>("requested"); // "" for no request
        QTest::addColumn<bool>("gpuDevice");
        QTest::addColumn<std::optional<QString>>("renderer");
        QTest::addColumn<bool>("software");
        // Holds the complete log line, compared character by character, so any change to the
        // wording has to be made here too.
        QTest::addColumn<QString>("reason");
        const std::optional<QString> none;
        const std::optional<QString> llvmpipe = QStringLiteral("llvmpipe (LLVM 15.0.6, 256 bits)");
        const std::optional<QString> gpu = QStringLiteral("AMD Radeon RX 6600 (radeonsi, navi23)");
        QTest::newRow("llvmpipe") << "" << true << llvmpipe << true
                                  << "Scene graph: software (OpenGL draws in software: "
                                     "llvmpipe (LLVM 15.0.6, 256 bits))";
        QTest::newRow("softpipe") << "" << true
                                  << std::optional<QString>(QStringLiteral("softpipe")) << true
                                  << "Scene graph: software (OpenGL draws in software: "
                                     "softpipe)";
        QTest::newRow("old swrast")
            << "" << true << std::optional<QString>(QStringLiteral("Software Rasterizer")) << true
            << "Scene graph: software (OpenGL draws in software: Software Rasterizer)";
        // Shares its missing renderer with the next row; only the GPU flag differs, and it alone
        // decides which reason is given.
        QTest::newRow("no OpenGL")
            << "" << true << none << true << "Scene graph: software (no OpenGL context)";
        QTest::newRow("no GPU device")
            << "" << false << none << true << "Scene graph: software (no GPU device)";
        QTest::newRow("GPU") << "" << true << gpu << false
                             << "Scene graph: OpenGL (OpenGL renderer: AMD Radeon RX 6600 "
                                "(radeonsi, navi23))";
        QTest::newRow("software asked on a GPU")
            << "software" << true << gpu << true
            << "Scene graph: software (set by KORVANE_SCENE_GRAPH)";
        // The spaces and capitals are deliberate input: the request must still be understood as
        // "opengl", and it wins although the renderer draws in software.
        QTest::newRow("OpenGL asked on llvmpipe")
            << " OpenGL " << true << llvmpipe << false
            << "Scene graph: OpenGL (set by KORVANE_SCENE_GRAPH)";
        // An explicit request also beats a missing GPU device, which without one leads to
        // software.
        QTest::newRow("OpenGL asked without a GPU device")
            << "opengl" << false << none << false
            << "Scene graph: OpenGL (set by KORVANE_SCENE_GRAPH)";
        // A value that is not understood neither fails nor decides: the renderer is consulted as
        // if nothing had been asked, and the complaint follows the normal reason after a
        // semicolon.
        QTest::newRow("unknown value on a GPU")
            << "vulkan" << true << gpu << false
            << "Scene graph: OpenGL (OpenGL renderer: AMD Radeon RX 6600 (radeonsi, navi23); "
               "KORVANE_SCENE_GRAPH \"vulkan\" is neither \"software\" nor \"opengl\")";
        QTest::newRow("unknown value without a GPU device")
            << "vulkan" << false << none << true
            << "Scene graph: software (no GPU device; KORVANE_SCENE_GRAPH \"vulkan\" is neither "
               "\"software\" nor \"opengl\")";
    }

    void choiceFollowsTheRequestThenTheRenderer() {
        QFETCH(QString, requested);
        QFETCH(bool, gpuDevice);
        QFETCH(std::optional<QString>, renderer);
        QFETCH(bool, software);
        QFETCH(QString, reason);
        std::optional<SceneGraphRequest> request;
        // The origin is the environment variable in each row with a request, which is why the
        // expected reasons say "set by KORVANE_SCENE_GRAPH" and never name the option.
        if (!requested.isEmpty())
            request = SceneGraphRequest{requested, variable};
        const SceneGraphChoice choice = SceneGraphRule::choose(request, gpuDevice, renderer);
        QCOMPARE(choice.graph == SceneGraph::Software, software);
        QCOMPARE(choice.reason, reason);
    }

    void appDrawsWithTheChoiceItLogsOnce() {
        UiDriver ui;
        // The log is read only once the first screen is up, by which time the choice has been made
        // and recorded.
        QVERIFY(ui.waitFor(QStringLiteral("loginScreen")));
        QStringList lines;
        for (const AppLogRecord &record : ui.app().logger().records()) {
            if (record.message.startsWith(QLatin1String("Scene graph: ")))
                lines << record.message;
            QVERIFY2(!record.message.startsWith(QLatin1String("Video cannot be shown")),
                     qPrintable(record.message));
        }
        // Catches a missing line as well as a repeated one, and makes reading lines[0] below
        // valid.
        QCOMPARE(lines.size(), 1);
        // Asks the window what it really draws with, so the log line is checked against the
        // running renderer and not against the rule that wrote it.
        const auto api = ui.window()->rendererInterface()->graphicsApi();
        const bool software = lines[0].startsWith(QLatin1String("Scene graph: software"));
        QCOMPARE(api, software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
        // CTest runs this test once with each scene graph forced.
        const QString forced = qEnvironmentVariable(SceneGraphRule::environmentVariable);
        // With nothing forced, either scene graph passes as long as log and window agree. With
        // "opengl" forced, both sides of the comparison are false; with "software", both are true.
        if (!forced.isEmpty()) {
            // This comparison is exact, unlike the rule's own reading, so the variable must be set
            // in plain lower case for this test.
            QCOMPARE(software, forced == QLatin1String("software"));
            QVERIFY(lines[0].endsWith(QLatin1String("(set by KORVANE_SCENE_GRAPH)")));
        }
    }
};

KORVANE_UI_TEST_MAIN(TestGraphicsCheck)
#include "tst_graphics_check.moc"
