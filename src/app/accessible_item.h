#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <optional>

// What screen readers are told about a Qt Quick item, with three corrections to Qt 6.4's own
// account of it:
// - a masked field gives only as many bullets as it holds characters, never the characters;
// - a disabled item reads as disabled;
// - while a modal popup is open, everything outside it is hidden, as it is from the pointer.
class AccessibleItem : public QAccessibleQuickItem {
public:
    explicit AccessibleItem(QQuickItem *item);

    // Makes every Qt Quick item of the run described by this class. Call once the application
    // object exists.
    static void install();

    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;

    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;

    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const override;
    [[nodiscard]] int characterCount() const override;

private:
    // The bullets a masked field shows; nothing for any other item.
    [[nodiscard]] std::optional<QString> maskedText() const;
    // Whether a modal popup other than the one holding this item is open; then it has no
    // children, and no interface counts it among its children.
    [[nodiscard]] bool isBehindModal() const;
};
