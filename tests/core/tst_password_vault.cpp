// Remembered passwords in the desktop's secret store, against a real Secret Service on a private
// session bus (gnome-keyring, started by with_secret_store.sh), and on a bus where nothing can
// provide one (KORVANE_SECRET_STORE=absent).

#include "await.h"
#include "services/korvane_exception.h"
#include "services/password_vault.h"

#include <QTest>

class TestPasswordVault : public QObject {
    Q_OBJECT

    const bool storePresent = qEnvironmentVariable("KORVANE_SECRET_STORE") != "absent";
    const QString server = QStringLiteral("https://nvr.example.com/");

private Q_SLOTS:
    void storedUsedRemoved() {
        if (!storePresent)
            QSKIP("this bus has no secret store");
        PasswordVault vault;
        vault.askStore();
        QTRY_VERIFY(vault.storeProblem());
        QCOMPARE(*vault.storeProblem(), QString());
        QCOMPARE(awaitTask(vault.read(server)), std::nullopt);
        awaitTask(vault.write(server, QStringLiteral(" pass word ")));
        QCOMPARE(awaitTask(vault.read(server)), std::optional<QString>(" pass word "));
        QCOMPARE(awaitTask(vault.read(QStringLiteral("http://other/"))), std::nullopt);
        awaitTask(vault.remove(server));
        QCOMPARE(awaitTask(vault.read(server)), std::nullopt);
        awaitTask(vault.remove(server)); // nothing left to forget is no failure
    }

    void withoutAStoreNothingIsRemembered() {
        if (storePresent)
            QSKIP("this bus has a secret store");
        PasswordVault vault;
        vault.askStore();
        QTRY_VERIFY(vault.storeProblem());
        const QString reason = *vault.storeProblem();
        QVERIFY2(reason.startsWith(QLatin1String("No secret store answers on this desktop")),
                 qPrintable(reason));
        QCOMPARE(awaitTask(vault.read(server)), std::nullopt);
        const std::optional<QString> failure = failureOf(vault.write(server, QStringLiteral("pw")));
        QVERIFY(failure &&
                failure->startsWith(QLatin1String("The password could not be remembered")));
    }
};

QTEST_GUILESS_MAIN(TestPasswordVault)
#include "tst_password_vault.moc"
