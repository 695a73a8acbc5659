/*
 * Tracks live QObjects by chaining onto Qt's private creation and destruction hooks, then counts
 * them by class on request; objects created before install() are not included.
 */
#include "object_census.h"

#include <QObject>
#include <QtCore/private/qhooks_p.h>
#include <mutex>
#include <unordered_set>

namespace {

std::mutex lock;
std::unordered_set<QObject *> &objects() {
    static std::unordered_set<QObject *> all;
    return all;
}
QHooks::AddQObjectCallback previousAdd = nullptr;
QHooks::RemoveQObjectCallback previousRemove = nullptr;

void added(QObject *object) {
    {
        const std::lock_guard guard(lock);
        objects().insert(object);
    }
    // Called after the lock is released, since an earlier hook that creates a QObject would
    // re-enter added() and deadlock.
    if (previousAdd)
        previousAdd(object);
}

void removed(QObject *object) {
    {
        const std::lock_guard guard(lock);
        objects().erase(object);
    }
    if (previousRemove)
        previousRemove(object);
}

} // namespace

// Call once: a second call would save added() as its own predecessor and recurse endlessly.
void ObjectCensus::install() {
    previousAdd = reinterpret_cast<QHooks::AddQObjectCallback>(qtHookData[QHooks::AddQObject]);
    previousRemove =
        reinterpret_cast<QHooks::RemoveQObjectCallback>(qtHookData[QHooks::RemoveQObject]);
    qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&added);
    qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&removed);
}

QMap<QString, int> ObjectCensus::take() {
    const std::lock_guard guard(lock);
    QMap<QString, int> counts;
    // Class names are read here because in added() the object is still under construction and
    // reports plain QObject.
    for (QObject *object : objects())
        ++counts[QString::fromLatin1(object->metaObject()->className())];
    return counts;
}
