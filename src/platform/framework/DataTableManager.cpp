/*
 * Counts the loaded tables and drops them all, after which references and pointers handed out
 * earlier dangle.
 */
#include "platform/framework/DataTableManager.h"

namespace Zandrel {

size_t DataTableManager::Count() const {
    return m_tables.size();
}

void DataTableManager::Clear() {
    m_tables.clear();
}

}  // namespace Zandrel
