#pragma once

#include <QString>

// Writes a request address for logs and display with the session token's path segment left out:
// "http://host/TOKEN/monitor/ke" becomes "http://host/monitor/ke". Every logged or displayed
// address goes through here, so the token never reaches the log or the screen.
[[nodiscard]] QString addressWithoutToken(const QString &address, const QString &tokenSegment);

// The same address with the token segment replaced by a mask, for addresses shown for copying.
[[nodiscard]] QString addressWithMaskedToken(const QString &address, const QString &tokenSegment);

// Free text that may quote addresses (a warning from a view, say): each "/token/" becomes "/".
[[nodiscard]] QString textWithoutToken(QString text, const QString &tokenSegment);
