/*
 * Builds a control's tooltip and accessible description from its texts and key name, leaving out
 * the punctuation around an empty part.
 */
#include "widgets/key_hint.h"

QString KeyHint::tooltip(const QString &text, const QString &key) {
    return key.isEmpty() ? text : QStringLiteral("%1 (key %2)").arg(text, key);
}

QString KeyHint::description(const QString &detail, const QString &key) {
    if (key.isEmpty())
        return detail;
    const QString keyText = QStringLiteral("Key: ") + key;
    return detail.isEmpty() ? keyText : detail + QStringLiteral(". ") + keyText;
}
