#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The preview's two image layers, taking turns: the wanted image loads into the hidden layer
// while the shown one stays on screen, and takes its place once it is in. A fast flip-book thus
// never flashes an empty box; a newer wanted image replaces one still loading.
class TimelapseImageLayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
    Q_PROPERTY(QString firstSource READ firstSource NOTIFY changed)
    Q_PROPERTY(QString secondSource READ secondSource NOTIFY changed)
    // The layer on show (0 or 1), -1 before the first image is in.
    Q_PROPERTY(int front READ front NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // The wanted image could not be loaded.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
public:
    // The states of an image layer, as QtQuick's Image reports them.
    enum LayerStatus { Null = 0, Ready = 1, Loading = 2, Error = 3 };
    Q_ENUM(LayerStatus)

    explicit TimelapseImageLayers(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QString firstSource() const { return m_layers[0]; }
    [[nodiscard]] QString secondSource() const { return m_layers[1]; }
    [[nodiscard]] int front() const { return m_front; }
    [[nodiscard]] bool loading() const { return m_pending >= 0; }
    [[nodiscard]] bool failed() const { return m_failed; }

public Q_SLOTS:
    // A layer's image reports `status` for `source`.
    void settle(int layer, int status, const QUrl &source);

Q_SIGNALS:
    void changed();

private:
    void notify();

    QString m_source;
    QString m_layers[2];
    int m_front = -1;
    int m_pending = -1;
    bool m_failed = false;
    bool m_notifying = false;
};
