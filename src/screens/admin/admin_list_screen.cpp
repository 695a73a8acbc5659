/*
 * Builds the tiles from the derived list's count() and tile(), and owns the one open form. Load
 * changes are passed on as listChanged, so tiles and empty follow the load.
 */
#include "screens/admin/admin_list_screen.h"

#include <QQmlEngine>

AdminListScreen::AdminListScreen(QObject *parent) : QObject(parent) {
    connect(&m_load, &LoadState::changed, this, &AdminListScreen::listChanged);
}

QVariantList AdminListScreen::tiles() const {
    QVariantList tiles;
    if (!m_load.isLoaded())
        return tiles;
    for (qsizetype i = 0; i < count(); ++i)
        tiles.append(tile(i));
    return tiles;
}

void AdminListScreen::closeForm(bool changed) {
    if (m_form) {
        // The form lives until control returns to the event loop, so handlers still running on it
        // can finish.
        m_form->deleteLater();
        m_form = nullptr;
        Q_EMIT formChanged();
    }
    if (changed)
        load();
}

void AdminListScreen::showForm(QObject *form) {
    delete m_form;
    m_form = form;
    form->setParent(this);
    QQmlEngine::setObjectOwnership(form, QQmlEngine::CppOwnership);
    Q_EMIT formChanged();
}
