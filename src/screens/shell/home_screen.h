#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The navigation shell: nine destinations, one of them shown at a time.
class HomeScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
    Q_PROPERTY(QString currentLabel READ currentLabel NOTIFY currentIndexChanged)
public:
    // The rail replaces the drawer from this window width on.
    static constexpr int railMinWidth = 720;
    Q_PROPERTY(int railMinWidth READ railMinWidthValue CONSTANT)

    explicit HomeScreen(QObject *parent = nullptr);

    [[nodiscard]] int currentIndex() const { return m_currentIndex; }
    [[nodiscard]] QVariantList destinations() const;
    [[nodiscard]] QString currentLabel() const;
    [[nodiscard]] int railMinWidthValue() const { return railMinWidth; }

public Q_SLOTS:
    void navigate(int index);
    void logout();

Q_SIGNALS:
    void currentIndexChanged();

private:
    int m_currentIndex = 0;
};
