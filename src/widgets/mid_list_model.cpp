/*
 * Counts rows for a flat list: rows have no children.
 */
#include "widgets/mid_list_model.h"

int MidListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : count();
}
