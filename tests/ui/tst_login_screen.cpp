#include "accessibility_check.h"
#include "await.h"
#include "services/korvane_api.h"
#include "sign_in_answer.h"
#include "test_http_server.h"
#include "theme/app_theme.h"
#include "ui_driver.h"

#include <QFile>
#include <QGuiApplication>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr auto token = "UI-T0KEN-5e1d";
// The spaces at both ends are deliberate: the password has to be sent as typed, while endpoint and
// e-mail are trimmed. Tests search for its inner part to find leaks.
constexpr auto password = "  s3cret pass  ";

} // namespace

class TestLoginScreen : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;
    TestHttpServer server;

    void fillForm(const QString &endpoint, const QString &mail, const QString &pass) {
        ui->focusAndType("endpointInput", endpoint);
        ui->focusAndType("mailInput", mail);
        ui->focusAndType("passwordInput", pass);
    }

    // Reads the raw settings file rather than single keys, so a secret stored under any name would
    // be found. A file that cannot be opened gives an empty string.
    QString storedPreferences() const {
        QFile file(QSettings().fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Tests may end signed in or not. Either way the next one starts on the login screen.
    void signOutIfNeeded() {
        if (ui->app().session().isLoggedIn())
            ui->app().session().logout();
        QVERIFY(ui->waitFor("loginScreen"));
    }

private Q_SLOTS:
    // Does not sign in, as that is what the tests are about. The short timeout unit lets the case
    // without an answer end quickly.
    void initTestCase() {
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(10ms);
        ui->resize(900, 760);
    }

    // Qt Test calls this before each test function and each data row, so answers and recorded
    // requests do not carry over.
    void init() {
        server.reset();
        signOutIfNeeded();
    }

    // Has to stay the first test, since a successful sign-in stores endpoint and e-mail, and both
    // fields would then be filled.
    void firstStartIsEmpty() {
        QVERIFY(ui->waitFor("loginScreen"));
        QCOMPARE(UiDriver::textOf(ui->find("endpointInput")), QString());
        QCOMPARE(UiDriver::textOf(ui->find("mailInput")), QString());
        QVERIFY(!ui->find("previewLabel"));
        QVERIFY(!ui->find("errorBox"));
        // Nothing has been done yet, so the start message is still the latest entry.
        QCOMPARE(ui->app().logger().records().last().message, QStringLiteral("App started"));
    }

    void previewFollowsTyping() {
        ui->focusAndType("endpointInput", "  192.168.1.20:8080 ");
        QVERIFY(ui->waitForText("previewLabel", "Will connect to: http://192.168.1.20:8080/"));
        // The first Backspace removes the trailing space, which the preview ignores; the second
        // removes the last digit, so port 8080 becomes 808.
        ui->press(Qt::Key_Backspace);
        ui->press(Qt::Key_Backspace);
        QVERIFY(ui->waitForText("previewLabel", "Will connect to: http://192.168.1.20:808/"));
        // Spaces alone count as no endpoint, so there is nothing to preview.
        ui->focusAndType("endpointInput", "   ");
        QVERIFY(ui->waitGone("previewLabel"));
    }

    // The preview is the address the sign-in request goes to, as typed, never with credentials.
    void previewIsTheAddressSignedInTo_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("preview");
        QTest::newRow("case kept") << "HTTPS://Cam.Example.com/nvr"
                                   << "HTTPS://Cam.Example.com/nvr/";
        QTest::newRow("credentials left out") << "https://admin:s3cret@Cam.Example.com:8443/nvr"
                                              << "https://Cam.Example.com:8443/nvr/";
        QTest::newRow("user name left out") << "admin@10.0.0.5"
                                            << "http://10.0.0.5/";
        QTest::newRow("at sign in the path") << "cams.example.com/a@b"
                                             << "http://cams.example.com/a@b/";
    }
    void previewIsTheAddressSignedInTo() {
        QFETCH(QString, typed);
        QFETCH(QString, preview);
        ui->focusAndType("endpointInput", typed);
        QVERIFY(ui->waitForText("previewLabel", "Will connect to: " + preview));
    }

    void obscuringChangesOnlyTheDisplay() {
        ui->focusAndType("passwordInput", "abc");
        QQuickItem *input = ui->find("passwordInput");
        QCOMPARE(input->property("echoMode").toInt(), 2); // password
        ui->click("obscureButton");
        QCOMPARE(input->property("echoMode").toInt(), 0); // normal
        QCOMPARE(UiDriver::textOf(input), QStringLiteral("abc"));
        ui->click("obscureButton");
        QCOMPARE(input->property("echoMode").toInt(), 2);
    }

    // One row per way a sign-in can fail: what is typed as endpoint, what the server answers and
    // how the message starts.
    void everyFailureShowsInTheErrorBox_data() {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        const QString here = server.baseUrl();
        auto json = [](const char *body) { return ScriptedResponse::json(QByteArray(body)); };
        // This server takes the request and stays silent, so the client's own timeout has to end
        // the attempt.
        ScriptedResponse silent = json("{}");
        silent.mode = ScriptedResponse::Mode::NoAnswer;
        // Two spaces are treated like an empty field.
        QTest::newRow("no endpoint") << "  " << json("{}") << "Please enter a server endpoint.";
        QTest::newRow("status") << here << ScriptedResponse::json("{}", 500)
                                << "Server returned HTTP 500.";
        QTest::newRow("html") << here << ScriptedResponse::text("<html></html>", "text/html")
                              << "Unexpected response (not JSON). Check the URL.";
        QTest::newRow("no key") << here << json(R"({"ok":true,"$user":{"ke":"g"}})")
                                << "Login succeeded but no API key was returned.";
        QTest::newRow("server message")
            << here << json(R"({"ok":false,"msg":"Wrong password"})") << "Wrong password";
        QTest::newRow("plain rejection")
            << here << json(R"({"ok":false})") << "Invalid credentials";
        // Just the fixed start of the message; what follows depends on the network error.
        QTest::newRow("no answer") << here << silent << "Could not reach server: ";
        // Turns the test server's address into one with a user name and password before the host.
        QTest::newRow("credentials in the endpoint")
            << QString(here).replace("http://", "http://admin:s3cret@") << json("{}")
            << "Remove the user name and password from the server endpoint";
    }
    void everyFailureShowsInTheErrorBox() {
        QFETCH(QString, endpoint);
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        server.respond(response);
        fillForm(endpoint, "op@example.com", password);
        ui->click("signInButton");
        // Compares the start of the text, because the row for a missing answer gives a prefix and
        // not the whole message.
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::textOf(ui->find("errorText")).startsWith(message); }));
        QVERIFY(ui->find("errorBox"));
        // The button has to be usable again for another attempt.
        QVERIFY(ui->find("signInButton")->isEnabled());
        // A failed sign-in keeps what was typed and stores nothing.
        QCOMPARE(UiDriver::textOf(ui->find("passwordInput")), QString::fromLatin1(password));
        // Relies on no earlier test having signed in with this e-mail, because success stores it.
        // The tests that do so come later.
        QVERIFY(!storedPreferences().contains("op@example.com"));
        // The row with credentials in the endpoint must not show the password in the preview
        // either.
        QVERIFY(!UiDriver::textOf(ui->find("previewLabel")).contains("s3cret"));
    }

    void markupInTheServersMessageIsShownAsItStands() {
        // The picture address points at the test server, so a label that rendered the markup would
        // send a request that can be counted.
        const QString markup = QStringLiteral("<img src=\"%1x.png\">Locked").arg(server.baseUrl());
        Json answer = {{"ok", false}, {"msg", markup.toStdString()}};
        server.respond(ScriptedResponse::json(QByteArray::fromStdString(answer.dump())));
        fillForm(server.baseUrl(), "op@example.com", password);
        ui->click("signInButton");
        QVERIFY(ui->waitForText("errorText", markup));
        QCOMPARE(ui->find("errorText")->property("textFormat").toInt(), int(Qt::PlainText));
        QTest::qWait(300); // a fetch of the picture would have gone out by now
        // The one request is the sign-in itself; a second would be the picture.
        QCOMPARE(server.requests().size(), 1);
    }

    void busyWhileSigningIn() {
        ScriptedResponse slow = signInAnswer(token);
        // Slow enough to be seen busy on a loaded machine, well inside the time-out.
        slow.delayMs = 1500;
        server.respond(slow);
        ui->app().session().api().setTimeoutUnit(1000ms);
        fillForm(server.baseUrl(), "op@example.com", "pw");
        ui->click("signInButton");
        QVERIFY(ui->waitFor("busyIndicator"));
        QVERIFY(!ui->find("signInButton")->isEnabled());
        ui->screenshot("sign-in-busy");
        QVERIFY(ui->waitFor("homeScreen"));
        ui->app().session().api().setTimeoutUnit(10ms);
    }

    void keyboardAloneSignsInAndStoresTrimmedPreferences() {
        server.respond(signInAnswer(token));
        // Typed without a scheme and with spaces around it, to test both the completion and the
        // trimming.
        const QString typedEndpoint = "  127.0.0.1:" + QString::number(server.port()) + "  ";
        ui->find("endpointInput")->forceActiveFocus();
        // An earlier sign-in may have left a remembered endpoint here, and typing would add to it.
        ui->find("endpointInput")->setProperty("text", QString());
        ui->type(typedEndpoint);
        ui->press(Qt::Key_Tab);
        QVERIFY(ui->find("mailInput")->hasActiveFocus());
        ui->press(Qt::Key_A, Qt::ControlModifier); // typing replaces the selection
        ui->type(" op@example.com ");
        ui->press(Qt::Key_Tab);
        QVERIFY(ui->find("passwordInput")->hasActiveFocus());
        ui->press(Qt::Key_A, Qt::ControlModifier);
        ui->type(password);
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));

        // The home screen may already be loading its lists; the sign-in is the one POST.
        const auto &requests = server.requests();
        const auto login = std::find_if(requests.begin(), requests.end(),
                                        [](const auto &r) { return r.method == "POST"; });
        QVERIFY(login != requests.end());
        // Copied out of the list, which can still grow while the home screen loads.
        const RecordedRequest request = *login;
        // The e-mail has lost its spaces and the password has kept them. Comparing the whole list
        // also rules out extra fields.
        const QList<QPair<QString, QString>> sent{
            {"mail", "op@example.com"}, {"pass", password}, {"machineID", "KorvaneClient"}};
        QCOMPARE(request.formFields(), sent);

        QSettings settings;
        // The address is stored as typed apart from the trimming, without the scheme that the
        // preview adds.
        QCOMPARE(settings.value("endpoint").toString(), typedEndpoint.trimmed());
        QCOMPARE(settings.value("mail").toString(), QStringLiteral("op@example.com"));
        const QString file = storedPreferences();
        // An unreadable file would read as empty and let the two checks below pass without proof.
        QVERIFY(!file.isEmpty());
        QVERIFY(!file.contains("s3cret"));
        QVERIFY(!file.contains(token));

        // The next start shows the remembered address and e-mail and an empty password.
        ui->app().session().logout();
        QVERIFY(ui->waitFor("loginScreen"));
        QCOMPARE(UiDriver::textOf(ui->find("endpointInput")), typedEndpoint.trimmed());
        QCOMPARE(UiDriver::textOf(ui->find("mailInput")), QStringLiteral("op@example.com"));
        QCOMPARE(UiDriver::textOf(ui->find("passwordInput")), QString());
    }

    // Makes both a successful sign-in and a failed API call, so that the log holds request and
    // error lines to search.
    void logNeverHoldsSecrets() {
        server.respond(signInAnswer(token));
        fillForm(server.baseUrl(), "op@example.com", password);
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        server.respond(ScriptedResponse::json("{}", 500));
        // Expects the call to fail with the status set above, since error messages could quote an
        // address that contains the token.
        QVERIFY(failureOf(ui->app().session().api().getJson("monitor/grp")));
        const auto records = ui->app().logger().records();
        // Makes sure that there are lines to look at, as the loop would pass on an empty log.
        QVERIFY(records.size() > 3);
        for (const auto &record : records) {
            QVERIFY2(!record.message.contains(token), qPrintable(record.message));
            QVERIFY2(!record.message.contains("s3cret"), qPrintable(record.message));
        }
    }

    void controlsAreNamedAsTheyRead() {
        // With an endpoint typed in, the preview label is visible too and is checked with the
        // other items.
        ui->focusAndType("endpointInput", "cams.local");
        const QStringList problems = accessibilityProblems(ui->visibleItems());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void screenshots() {
        server.respond(ScriptedResponse::json(R"({"ok":false,"msg":"Wrong password"})"));
        // This address is just for the picture. The form is filled again with the test server's
        // address before the button is clicked.
        fillForm("192.168.1.20:8080", "operator@example.com", "pw");
        ui->screenshot("sign-in-light");
        AppTheme::instance()->setDark(true);
        fillForm(server.baseUrl(), "operator@example.com", "pw");
        ui->click("signInButton");
        QVERIFY(ui->waitFor("errorBox"));
        ui->screenshot("sign-in-dark-error");
        // The theme object is shared by the whole application, so the light theme is set again.
        AppTheme::instance()->setDark(false);
    }
};

KORVANE_UI_TEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
