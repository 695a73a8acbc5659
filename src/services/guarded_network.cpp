/*
 * Replaces the manager's cookie jar, which the manager then owns, and connects the certificate
 * check.
 */
#include "services/guarded_network.h"

#include "services/certificate_trust.h"
#include "services/no_cookie_jar.h"

#include <QNetworkAccessManager>

void guardNetwork(QNetworkAccessManager &network, CertificateTrust &trust) {
    network.setCookieJar(new NoCookieJar(&network));
    trust.guard(network);
}
