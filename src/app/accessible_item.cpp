#include "app/accessible_item.h"

#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>
#include <QtQuickTemplates2/private/qquickpopupitem_p_p.h>

namespace {

// The echo modes of a TextInput that hide what was typed (TextInput.NoEcho and the two
// password modes).
constexpr int normalEcho = 0;
constexpr int noEcho = 1;

// The bullets a masked field shows for what it holds; nothing for any other object.
std::optional<QString> maskedTextOf(const QObject *object) {
    if (!object || !object->inherits("QQuickTextInput"))
        return std::nullopt;
    const int echoMode = object->property("echoMode").toInt();
    if (echoMode == normalEcho)
        return std::nullopt;
    if (echoMode == noEcho)
        return QString();
    const QString mask = object->property("passwordCharacter").toString();
    return QString(object->property("length").toInt(), mask.isEmpty() ? QChar(0x2022) : mask[0]);
}

QQuickItem *overlayOf(const QQuickWindow *window) {
    if (!window || !window->contentItem())
        return nullptr;
    for (QQuickItem *child : window->contentItem()->childItems()) {
        if (child->inherits("QQuickOverlay"))
            return child;
    }
    return nullptr;
}

// The item of the topmost open modal popup of the window, if any.
QQuickItem *topModalPopupItem(const QQuickWindow *window) {
    QQuickItem *overlay = overlayOf(window);
    if (!overlay)
        return nullptr;
    QQuickItem *top = nullptr;
    for (QQuickItem *child : overlay->childItems()) {
        if (!child->isVisible() || !child->inherits("QQuickPopupItem"))
            continue;
        const QQuickPopup *popup =
            static_cast<QQuickPopupItemPrivate *>(QQuickItemPrivate::get(child))->popup;
        if (popup && popup->isModal() && (!top || child->z() >= top->z()))
            top = child;
    }
    return top;
}

// Whether a modal popup other than the one holding the item is open.
bool behindModal(const QQuickItem *item) {
    const QQuickItem *modal = topModalPopupItem(item->window());
    return modal && modal != item && !modal->isAncestorOf(item) && !item->isAncestorOf(modal);
}

bool hiddenByModal(const QAccessibleInterface *child) {
    const auto *item = child ? qobject_cast<const QQuickItem *>(child->object()) : nullptr;
    return item && behindModal(item);
}

// The children of an interface that a screen reader may reach: none behind an open modal popup.
// Items that are not accessible themselves hand their children up, so a window or an item
// outside the popup can hold children behind it.
template <typename Interface>
QList<QAccessibleInterface *> reachable(const Interface &parent, const QQuickWindow *window) {
    QList<QAccessibleInterface *> children;
    const bool modalOpen = topModalPopupItem(window) != nullptr;
    for (int i = 0, count = parent.Interface::childCount(); i < count; ++i) {
        QAccessibleInterface *child = parent.Interface::child(i);
        if (child && !(modalOpen && hiddenByModal(child)))
            children.append(child);
    }
    return children;
}

// The window, with what is behind an open modal popup left out of its children.
class AccessibleWindow : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;
    [[nodiscard]] QAccessibleInterface *child(int index) const override {
        return reachable<QAccessibleQuickWindow>(*this, quickWindow()).value(index);
    }
    [[nodiscard]] int childCount() const override {
        return int(reachable<QAccessibleQuickWindow>(*this, quickWindow()).size());
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override {
        return int(reachable<QAccessibleQuickWindow>(*this, quickWindow()).indexOf(child));
    }

private:
    [[nodiscard]] const QQuickWindow *quickWindow() const {
        return qobject_cast<const QQuickWindow *>(object());
    }
};

QAccessibleInterface *createAccessibleItem(const QString &, QObject *object) {
    if (auto *window = qobject_cast<QQuickWindow *>(object))
        return new AccessibleWindow(window);
    if (!object || !object->isQuickItemType())
        return nullptr;
    auto *item = static_cast<QQuickItem *>(object);
    // Pages keep Qt's own description, which reads header, content and footer in that order;
    // what they hold is still described here.
    if (!QQuickItemPrivate::get(item)->isAccessible || item->inherits("QQuickPage"))
        return nullptr;
    return new AccessibleItem(item);
}

// The text of a run of bullets at an offset: one bullet, or the whole run, which has no words,
// sentences or lines to split it.
QString bulletsAround(const QString &bullets, int offset, QAccessible::TextBoundaryType boundary,
                      int *startOffset, int *endOffset) {
    if (offset < 0 || offset >= bullets.size()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (boundary == QAccessible::CharBoundary) {
        *startOffset = offset;
        *endOffset = offset + 1;
        return bullets.mid(offset, 1);
    }
    *startOffset = 0;
    *endOffset = int(bullets.size());
    return bullets;
}

} // namespace

AccessibleItem::AccessibleItem(QQuickItem *item) : QAccessibleQuickItem(item) {}

void AccessibleItem::install() {
    // Factories installed last are asked first; Qt Quick installs its own when it is loaded.
    QAccessible::installFactory(&createAccessibleItem);
}

std::optional<QString> AccessibleItem::maskedText() const {
    return maskedTextOf(item());
}

bool AccessibleItem::isBehindModal() const {
    return behindModal(item());
}

QAccessible::State AccessibleItem::state() const {
    QAccessible::State state = QAccessibleQuickItem::state();
    if (!item()->isEnabled())
        state.disabled = true;
    if (isBehindModal())
        state.invisible = true;
    return state;
}

QString AccessibleItem::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        if (const std::optional<QString> masked = maskedText())
            return *masked;
    }
    return QAccessibleQuickItem::text(type);
}

QAccessibleInterface *AccessibleItem::child(int index) const {
    return isBehindModal() ? nullptr
                           : reachable<QAccessibleQuickItem>(*this, item()->window()).value(index);
}

int AccessibleItem::childCount() const {
    return isBehindModal() ? 0
                           : int(reachable<QAccessibleQuickItem>(*this, item()->window()).size());
}

int AccessibleItem::indexOfChild(const QAccessibleInterface *child) const {
    return isBehindModal()
               ? -1
               : int(reachable<QAccessibleQuickItem>(*this, item()->window()).indexOf(child));
}

QAccessibleInterface *AccessibleItem::childAt(int x, int y) const {
    return isBehindModal() ? nullptr : QAccessibleQuickItem::childAt(x, y);
}

QString AccessibleItem::text(int startOffset, int endOffset) const {
    if (const std::optional<QString> masked = maskedText())
        return masked->mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
    return QAccessibleQuickItem::text(startOffset, endOffset);
}

QString AccessibleItem::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const {
    if (const std::optional<QString> masked = maskedText()) {
        if (boundaryType != QAccessible::CharBoundary) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return bulletsAround(*masked, offset - 1, boundaryType, startOffset, endOffset);
    }
    return QAccessibleQuickItem::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleItem::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const {
    if (const std::optional<QString> masked = maskedText()) {
        if (boundaryType != QAccessible::CharBoundary) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return bulletsAround(*masked, offset + 1, boundaryType, startOffset, endOffset);
    }
    return QAccessibleQuickItem::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleItem::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int *startOffset, int *endOffset) const {
    if (const std::optional<QString> masked = maskedText())
        return bulletsAround(*masked, offset, boundaryType, startOffset, endOffset);
    return QAccessibleQuickItem::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int AccessibleItem::characterCount() const {
    if (const std::optional<QString> masked = maskedText())
        return int(masked->size());
    return QAccessibleQuickItem::characterCount();
}
