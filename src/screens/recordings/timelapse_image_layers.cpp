#include "screens/recordings/timelapse_image_layers.h"

// Only the layer on show and the one loading hold an address: a layer given an address it
// already holds would never report again.

void TimelapseImageLayers::setSource(const QString &source) {
    if (source == m_source)
        return;
    m_source = source;
    m_failed = false;
    const int back = m_front == 0 ? 1 : 0;
    if (source.isEmpty()) {
        m_layers[0].clear();
        m_layers[1].clear();
        m_front = -1;
        m_pending = -1;
    } else if (m_front >= 0 && m_layers[m_front] == source) {
        m_layers[back].clear(); // back to the image on show
        m_pending = -1;
    } else {
        m_pending = back;
        m_layers[back] = source;
    }
    notify();
}

void TimelapseImageLayers::settle(int layer, int status, const QUrl &source) {
    // Reports of an address the layer no longer holds come late and count for nothing.
    if (layer != m_pending || source != QUrl(m_layers[layer]))
        return;
    if (status == Ready) {
        if (m_front >= 0)
            m_layers[m_front].clear();
        m_front = layer;
    } else if (status == Error) {
        m_layers[layer].clear();
        m_failed = true;
    } else {
        return;
    }
    m_pending = -1;
    notify();
}

void TimelapseImageLayers::notify() {
    // An image already in the cache reports Ready while its layer takes the new address, that
    // is, inside this very notification: its report is passed on once this one is through.
    if (m_notifying) {
        QMetaObject::invokeMethod(this, &TimelapseImageLayers::changed, Qt::QueuedConnection);
        return;
    }
    m_notifying = true;
    Q_EMIT changed();
    m_notifying = false;
}
