// The sign-in screen meeting a server whose certificate is not trusted: nothing is sent, the
// operator reviews the certificate in a dialog (keyboard alone, read the same over AT-SPI) and
// trusts it or not; a changed certificate is named by both fingerprints and never accepted
// silently, also while signed in.

#include "accessibility_bus.h"
#include "accessibility_check.h"
#include "await.h"
#include "services/certificate_review.h"
#include "services/korvane_api.h"
#include "services/korvane_socket.h"
#include "services/preferences.h"
#include "sign_in_answer.h"
#include "test_certificates.h"
#include "test_http_server.h"
#include "ui_driver.h"

#include <QAccessible>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <optional>

using namespace std::chrono_literals;

// The slots share one app, one server and the stored settings, and Qt Test runs them in the order
// declared, so each starts where the one before ended. The first leaves an untrusted certificate
// on the sign-in screen, the second trusts it, the third swaps the server's certificate and the
// fourth still meets the swapped one. Moving a slot or running it alone breaks this chain.
class TestCertificateDialog : public QObject {
    Q_OBJECT

    std::optional<TestCertificates> certificates;
    std::optional<TestCertificates::Files> genuine;
    std::optional<TestCertificates::Files> impostor;
    std::optional<TestHttpServer> server;
    // Declared last and so destroyed first: the app is gone before the server it talks to.
    std::optional<UiDriver> ui;

    // Reads the settings themselves, not what the session holds in memory. An entry is the server
    // address, a space and the fingerprint; with nothing stored the list is empty.
    [[nodiscard]] static QStringList storedPins() {
        return QSettings().value(Preferences::trustedCertificatesKey).toStringList();
    }
    // Returns right after the key press without waiting for an answer, so the caller must wait for
    // the dialog, message or screen it expects.
    void submit() {
        ui->focusAndType("endpointInput", server->baseUrl());
        ui->focusAndType("mailInput", "op@example.com");
        ui->focusAndType("passwordInput", "pw");
        ui->press(Qt::Key_Return);
    }
    // The dialog's values are found by object name, "certificate " followed by the fact:
    // shown("Subject") waits for the item "certificate Subject". The argument must match that name
    // exactly.
    [[nodiscard]] QString shown(const char *fact) const {
        return UiDriver::textOf(ui->waitFor(QStringLiteral("certificate ") + fact));
    }
    // Read while the dialog is open: only the dialog may be on the bus.
    [[nodiscard]] QStringList busProblemsNow() const {
        QQuickItem *dialog = popupHolding(ui->find("certificateCancel"));
        const auto objects = readAccessibilityBus();
        // A failed read comes back as a problem of its own, so the caller's isEmpty() check cannot
        // pass just because nothing was read.
        return objects ? busProblems(ui->visibleItems(), *objects, dialog)
                       : QStringList{"the accessibility bus could not be read"};
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(startAccessibilityBus());
        certificates.emplace();
        genuine = certificates->selfSigned("genuine");
        impostor = certificates->selfSigned("impostor");
        // One check covers both certificates, before the server is set up with the first of them.
        QVERIFY2(certificates->error().isEmpty(), qPrintable(certificates->error()));
        server.emplace(genuine->serverConfiguration());
        server->respond(signInAnswer());
        ui.emplace();
        ui->app().session().api().setTimeoutUnit(100ms);
        ui->resize(1000, 760);
    }

    void firstContactIsReviewedBeforeAnythingIsSent() {
        submit();
        QVERIFY(ui->waitFor("certificateDialog"));
        QCOMPARE(shown("SHA-256 fingerprint"), fingerprintOf(genuine->certificate()));
        QCOMPARE(shown("Server"), QStringLiteral("https://127.0.0.1:%1").arg(server->port()));
        QCOMPARE(shown("Subject"), QStringLiteral("127.0.0.1"));
        QCOMPARE(shown("Not trusted because"), QStringLiteral("Self-signed"));
        QVERIFY(!shown("Valid until").isEmpty());
        // The certificate is already on display, so the connection was tried, yet no request, and
        // with it no password, has reached the server.
        QVERIFY(server->requests().isEmpty());
        // Cancel, not Trust, must hold the focus when the dialog opens. It is polled because focus
        // may arrive a little after the dialog appears.
        QTRY_VERIFY(ui->find("certificateCancel")->hasActiveFocus());
        ui->screenshot("certificate-first-contact");
        const QStringList names = accessibilityProblems(ui->visibleItems());
        QVERIFY2(names.isEmpty(), qPrintable(names.join('\n')));
        const QStringList bus = busProblemsNow();
        QVERIFY2(bus.isEmpty(), qPrintable(bus.join('\n')));
        // A log record that names the dialog, such as a QML warning about its file, fails the test
        // here.
        for (const AppLogRecord &record : ui->app().logger().records())
            QVERIFY2(!record.message.contains("CertificateDialog"), qPrintable(record.message));

        // Escape counts as not trusting: the dialog closes, the reason stays on the sign-in screen
        // and no pin is stored. The review button left behind is where the next slot begins.
        ui->press(Qt::Key_Escape);
        QVERIFY(ui->waitGone("certificateDialog"));
        QVERIFY(UiDriver::textOf(ui->find("errorText")).contains("not trusted (self-signed)"));
        QVERIFY(ui->find("reviewCertificateButton")->isVisible());
        QVERIFY(storedPins().isEmpty());
        QVERIFY(server->requests().isEmpty());
    }

    void trustingFromTheKeyboardSignsIn() {
        // The form is not submitted again: the address and password typed in the previous slot are
        // still there, and trusting the certificate alone must carry the sign-in through.
        ui->find("reviewCertificateButton")->forceActiveFocus();
        ui->press(Qt::Key_Space);
        QVERIFY(ui->waitFor("certificateDialog"));
        QTRY_VERIFY(ui->find("certificateCancel")->hasActiveFocus());
        ui->press(Qt::Key_Tab);
        QVERIFY(ui->find("certificateTrust")->hasActiveFocus());
        ui->press(Qt::Key_Return);
        QVERIFY(ui->waitFor("homeScreen"));
        // The second form field of the very first request is the password. value() gives an empty
        // default when the request or field is absent, so that case fails the comparison instead
        // of reading out of range.
        QCOMPARE(server->requests().value(0).formFields().value(1).second, QStringLiteral("pw"));
        // Comparing the whole list proves that exactly one pin was stored, and that it is tied to
        // the address with its port.
        QCOMPARE(storedPins(), QStringList{QStringLiteral("https://127.0.0.1:%1 %2")
                                               .arg(server->port())
                                               .arg(fingerprintOf(genuine->certificate()))});
    }

    void refusalWhileSignedInIsSaidOnce() {
        ui->app().session().socket().disconnect(); // the test server speaks no socket
        server->setTls(impostor->serverConfiguration());
        // The sign-in requests of the previous slot would otherwise still be counted by the check
        // for an empty list at the end.
        server->clearRequests();
        // Attached before the calls so that no signal is missed: three refused calls must add up
        // to one signal, or the operator would be told again with each request.
        QSignalSpy said(&ui->app().session(), &Session::certificateRefused);
        for (int i = 0; i < 3; ++i)
            QVERIFY(failureOf(ui->app().session().api().getMonitors()));
        QVERIFY(ui->waitFor("certificateMessage"));
        const QString message = UiDriver::textOf(ui->find("certificateMessage"));
        QVERIFY(message.contains(fingerprintOf(genuine->certificate())));
        QVERIFY(message.contains(fingerprintOf(impostor->certificate())));
        ui->screenshot("certificate-changed-while-signed-in");
        QCOMPARE(said.size(), 1);
        QVERIFY(server->requests().isEmpty());
    }

    void changedCertificateIsNamedAndReviewedOnRequest() {
        // Logging out must keep the pin. Without it the impostor would look like a first contact
        // and the "has changed" message would never come.
        ui->app().session().logout();
        QVERIFY(ui->waitFor("loginScreen"));
        // The server signed in to is listed with the certificate trusted for it.
        QVERIFY(QAccessible::queryAccessibleInterface(ui->waitFor("knownServer_0"))
                    ->text(QAccessible::Description)
                    .contains(fingerprintOf(genuine->certificate())));
        submit();
        // Waits for the wording and not just for the item, because the error text may already
        // exist with other content.
        QVERIFY(QTest::qWaitFor(
            [&] { return UiDriver::textOf(ui->find("errorText")).contains("has changed"); }));
        const QString error = UiDriver::textOf(ui->find("errorText"));
        QVERIFY(error.contains(fingerprintOf(genuine->certificate())));
        QVERIFY(error.contains(fingerprintOf(impostor->certificate())));
        // On first contact the dialog opened by itself; for a changed certificate it must stay
        // closed until the operator asks for the review.
        QVERIFY(!ui->find("certificateDialog"));
        ui->screenshot("certificate-changed");

        // From the keyboard: the list of known servers may have moved it below the fold.
        ui->find("reviewCertificateButton")->forceActiveFocus(Qt::TabFocusReason);
        ui->press(Qt::Key_Space);
        QVERIFY(ui->waitFor("certificateDialog"));
        QCOMPARE(shown("SHA-256 fingerprint"), fingerprintOf(impostor->certificate()));
        QCOMPARE(shown("Trusted fingerprint"), fingerprintOf(genuine->certificate()));
        ui->screenshot("certificate-changed-review");
        ui->click("certificateCancel");
        QVERIFY(ui->waitGone("certificateDialog"));
        // Cancelling leaves the old pin in place: the stored entry still ends with the genuine
        // fingerprint, not the one just reviewed.
        QVERIFY(storedPins().value(0).endsWith(fingerprintOf(genuine->certificate())));
        QVERIFY(server->requests().isEmpty());

        // A certificate is reviewed for the address it came from.
        ui->focusAndType("endpointInput", "https://cams.example.com/");
        QVERIFY(ui->waitGone("reviewCertificateButton"));
    }
};

int main(int argc, char *argv[]) {
    // Starting the process again discards whatever was set up before, so this comes first. The
    // process preparation also has to precede the application object.
    reexecInPrivateSessionBus(argc, argv);
    UiDriver::prepareProcess();
    QGuiApplication app(argc, argv);
    AppRuntime::prepareApplication();
    TestCertificateDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_certificate_dialog.moc"
