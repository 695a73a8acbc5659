#include "accessibility_check.h"

#include <QAccessible>

bool isControlRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

namespace {

// The caption of the form row a field sits in.
QString rowCaption(QQuickItem *item) {
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        const QVariant label = parent->property("label");
        if (label.isValid())
            return label.toString();
    }
    return {};
}

} // namespace

QString visibleLabel(QQuickItem *item) {
    // Icon buttons carry their tooltip in "tip".
    const QString tip = item->property("tip").toString();
    if (!tip.isEmpty())
        return tip;
    // Text inputs are labelled by the caption their form field shows above them.
    if (item->inherits("QQuickTextInput"))
        return rowCaption(item);
    // A drop-down shows its value, not its label: that is the caption of its row, or else the
    // hint it shows while nothing is chosen.
    if (item->inherits("QQuickComboBox")) {
        const QString hint = item->property("hint").toString();
        return hint.isEmpty() ? rowCaption(item) : hint;
    }
    return item->property("text").toString();
}

QStringList accessibilityProblems(const QList<QQuickItem *> &items) {
    QStringList problems;
    int controls = 0;
    for (QQuickItem *item : items) {
        if (!item->isEnabled() && !item->inherits("QQuickAbstractButton"))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
        if (!accessible || !isControlRole(accessible->role()))
            continue;
        ++controls;
        const QString name = accessible->text(QAccessible::Name);
        const QString label = visibleLabel(item);
        if (name.isEmpty() || name != label) {
            problems << QStringLiteral("%1 (%2): accessible name \"%3\", visible label \"%4\"")
                            .arg(item->objectName(),
                                 QString::fromLatin1(item->metaObject()->className()), name, label);
        }
    }
    if (controls == 0)
        problems << QStringLiteral("no controls reached the accessibility tree");
    return problems;
}
