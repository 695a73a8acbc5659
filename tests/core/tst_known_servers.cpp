// The servers the sign-in screen offers again: how the list changes, and what the preferences
// keep of it, including a store written before servers were listed.

#include "services/known_servers.h"
#include "services/preferences.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class TestKnownServers : public QObject {
    Q_OBJECT

    const QDateTime monday{QDate(2026, 12, 7), QTime(9, 0)};
    const QDateTime tuesday{QDate(2026, 12, 8), QTime(9, 0)};

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each data row too, so a test finds only the settings it wrote itself.
    void init() { QSettings().clear(); }

    void keysIgnoreCaseOfSchemeAndHostOnly_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("scheme and host case") << "HTTPS://Cam.Example.com/nvr"
                                              << "https://cam.example.com/nvr/" << true;
        // Blanks around the address are ignored and a missing scheme counts as http, so both sides
        // name the same server.
        QTest::newRow("no scheme, blanks") << " 10.0.0.5:8080 "
                                           << "http://10.0.0.5:8080/" << true;
        // Hosts ignore case but paths do not: NVR and nvr may be two servers behind one host.
        QTest::newRow("path case counts") << "https://cam.example.com/NVR"
                                          << "https://cam.example.com/nvr" << false;
        QTest::newRow("port counts") << "10.0.0.5:8080"
                                     << "10.0.0.5:8081" << false;
        QTest::newRow("scheme counts") << "https://10.0.0.5"
                                       << "http://10.0.0.5" << false;
    }
    void keysIgnoreCaseOfSchemeAndHostOnly() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // Only the address is filled in, since the key depends on nothing else here.
        QCOMPARE(KnownServer{a}.key() == KnownServer{b}.key(), same);
    }

    void signingInMovesTheServerToTheFront() {
        QList<KnownServer> servers =
            KnownServers::signedIn({}, " 10.0.0.5:8080 ", " a@site ", monday);
        QCOMPARE(servers,
                 (QList<KnownServer>{{"10.0.0.5:8080", "a@site", "10.0.0.5", false, monday}}));

        servers = KnownServers::signedIn(servers, "https://nvr.example.com", "b@site", monday);
        // The depot now stands second, behind the newer sign-in, so it is addressed by its key
        // rather than by position. The new name is trimmed to "Depot".
        servers = KnownServers::renamed(servers, KnownServer{"10.0.0.5:8080"}.key(), " Depot ");
        servers = KnownServers::remembering(servers, KnownServer{"10.0.0.5:8080"}.key(), true);
        // Typed another way, it is the same server: its name and choice stay, the mail is new.
        servers = KnownServers::signedIn(servers, "HTTP://10.0.0.5:8080/", "c@site", tuesday);
        // The entry moves to the front instead of being added twice. It takes the address as last
        // typed, the new mail and Tuesday's time, while "Depot" and the remembered choice carry
        // over.
        QCOMPARE(servers,
                 (QList<KnownServer>{
                     {"HTTP://10.0.0.5:8080/", "c@site", "Depot", true, tuesday},
                     {"https://nvr.example.com", "b@site", "nvr.example.com", false, monday},
                 }));

        // A blank name does not stay blank; it falls back to the host.
        servers = KnownServers::renamed(servers, servers[0].key(), "  ");
        QCOMPARE(servers[0].name, QStringLiteral("10.0.0.5"));
        servers = KnownServers::without(servers, servers[0].key());
        QCOMPARE(servers.size(), 1);
        QCOMPARE(servers[0].endpoint, QStringLiteral("https://nvr.example.com"));
    }

    void theListSurvivesARestartAndKeepsTheLastServerInItsOldPlace() {
        const QList<KnownServer> servers{
            {"https://nvr.example.com", "b@site", "Site B", true, tuesday},
            {"10.0.0.5:8080", "a@site", "10.0.0.5", false, monday},
        };
        KnownServers::save(servers);
        QCOMPARE(KnownServers::load(), servers);
        // The front entry is also written under the single-server keys, so they follow the latest
        // sign-in.
        QCOMPARE(Preferences::text(Preferences::endpointKey),
                 QStringLiteral("https://nvr.example.com"));
        QCOMPARE(Preferences::text(Preferences::mailKey), QStringLiteral("b@site"));
        // Nothing of a password reaches the preferences.
        for (const QString &key : QSettings().allKeys())
            QVERIFY2(!key.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
                         key.endsWith(QStringLiteral("rememberPassword")),
                     qPrintable(key));
    }

    void aStoreFromBeforeTheListReadsAsItsOneServer() {
        // Only the two single-server keys are written and no list, so load() has to build its
        // entry from them: named after the host, not remembered, and with a null time.
        Preferences::setText(Preferences::endpointKey, QStringLiteral("192.168.1.20:8080"));
        Preferences::setText(Preferences::mailKey, QStringLiteral("op@site"));
        QCOMPARE(KnownServers::load(),
                 (QList<KnownServer>{{"192.168.1.20:8080", "op@site", "192.168.1.20", false, {}}}));
        // Removing it for good leaves nothing to read it from again.
        KnownServers::save({});
        // Saving an empty list must also clear the single-server keys, otherwise load() would
        // bring the removed server back from them.
        QVERIFY(KnownServers::load().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKnownServers)
#include "tst_known_servers.moc"
