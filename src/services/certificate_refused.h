#pragma once

#include "services/certificate_review.h"
#include "services/korvane_exception.h"

// A sign-in that ended in the TLS handshake because the server's certificate is not trusted;
// nothing was sent. Carries the certificate for the operator to review.
class CertificateRefused : public KorvaneException {
public:
    CertificateRefused(QString message, CertificateReview review)
        : KorvaneException(std::move(message)), m_review(std::move(review)) {}

    [[nodiscard]] const CertificateReview &review() const noexcept { return m_review; }

private:
    CertificateReview m_review;
};
