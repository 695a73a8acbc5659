#pragma once

class CertificateTrust;
class QNetworkAccessManager;

// Makes a network manager safe to carry the session: it keeps no cookie (the session travels in
// the address) and every TLS handshake is judged by the run's certificate trust. May be called
// on any thread, for a manager of that thread.
void guardNetwork(QNetworkAccessManager &network, CertificateTrust &trust);
