/*
 * Applies the shared certificate trust to each new manager before the engine receives it.
 */
#include "app/trusted_network_factory.h"

#include "services/guarded_network.h"

#include <QNetworkAccessManager>

QNetworkAccessManager *TrustedNetworkFactory::create(QObject *parent) {
    auto *network = new QNetworkAccessManager(parent);
    guardNetwork(*network, m_trust);
    return network;
}
