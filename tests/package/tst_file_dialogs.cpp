// The desktop's file and folder dialogs need a QML module that nothing links and no import of
// the app names: Qt's own dialogs use Qt.labs.folderlistmodel. Where it is missing, the first
// dialog the app opens fails and takes the app down with it.
#include "ui_driver.h"

#include <QQmlComponent>
#include <QTest>
#include <memory>
#include <optional>

class TestFileDialogs : public QObject {
    Q_OBJECT

    std::optional<UiDriver> ui;

    // Any visible item, popups included, that shows this text.
    bool shows(const QString &text) const {
        const QList<QQuickItem *> items = ui->visibleItems();
        return std::any_of(items.begin(), items.end(),
                           [&](const QQuickItem *item) { return UiDriver::textOf(item) == text; });
    }

private Q_SLOTS:
    void initTestCase() { ui.emplace(); }

    void evidenceDialogsOpen_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("file dialog") << "saveFrameButton"
                                     << "Save frame";
        QTest::newRow("folder dialog") << "downloadButton"
                                       << "Download to folder";
    }
    void evidenceDialogsOpen() {
        QFETCH(QString, button);
        QFETCH(QString, title);
        QQmlComponent component(&ui->app().engine());
        component.setData("import Korvane\nimport Korvane.Player\n"
                          "EvidenceActions {\n"
                          "  z: 1\n"
                          "  player: MediaPlayer {}\n"
                          "  download: Download {}\n"
                          "  fileAddress: 'http://127.0.0.1:9/clip.mp4'\n"
                          "  fileName: 'clip.mp4'\n"
                          "}",
                          QUrl());
        // The dialogs find their window when they are complete: the item is in it by then.
        std::unique_ptr<QObject> actions(component.beginCreate(ui->app().engine().rootContext()));
        QVERIFY2(actions, qPrintable(component.errorString()));
        qobject_cast<QQuickItem *>(actions.get())->setParentItem(ui->window()->contentItem());
        component.completeCreate();

        QVERIFY(!shows(title));
        ui->click(button);
        QTRY_VERIFY_WITH_TIMEOUT(shows(title), 10000);
        ui->screenshot(QStringLiteral("file_dialogs_") + button);
        ui->press(Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!shows(title), 10000);
    }
};

KORVANE_UI_TEST_MAIN(TestFileDialogs)
#include "tst_file_dialogs.moc"
