#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// The loaded data tables, one per row class.
class DataTableManager {
public:
    // A new empty table for rows of T; replaces the one held for T.
    template <class T>
    DataTable<T>& CreateDataTable(std::string name) {
        auto table = std::make_shared<DataTable<T>>(std::move(name));
        DataTable<T>& created = *table;
        m_tables[std::type_index(typeid(T))] = std::move(table);
        return created;
    }

    // Nullptr when no table of T was created.
    template <class T>
    const DataTable<T>* GetDataTable() const {
        auto it = m_tables.find(std::type_index(typeid(T)));
        return it == m_tables.end() ? nullptr : static_cast<const DataTable<T>*>(it->second.get());
    }

    template <class T>
    bool HasDataTable() const {
        return m_tables.count(std::type_index(typeid(T))) != 0;
    }

    size_t Count() const;
    void Clear();

private:
    // shared_ptr<void> keeps the deleter of the real table type.
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_tables;
};

}  // namespace Zandrel
