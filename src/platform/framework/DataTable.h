#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zandrel {

// Reads the cells of one data row in column order. The text and the binary row formats
// implement it, so a row class writes its column order once, in Read.
class DataRowReader {
public:
    virtual ~DataRowReader() = default;
    // The row id: cell 1 of a text row, the first value of a binary row.
    virtual int ReadId() = 0;
    virtual int ReadInt() = 0;
    virtual float ReadFloat() = 0;
    virtual bool ReadBool() = 0;
    virtual std::string ReadString() = 0;
    // False once any read failed; the first failure's reason stays in Error().
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }

protected:
    void Fail(std::string reason) {
        if (m_error.empty()) {
            m_error = std::move(reason);
        }
    }

private:
    std::string m_error;
};

// Base of every row class.
class DataRowBase {
public:
    virtual ~DataRowBase() = default;
    int Id() const { return m_Id; }

    // The text row format: cells split at tabs, quotes trimmed, cell 0 and 2 unread.
    bool ParseDataRow(std::string_view dataRowString, std::string& error);
    // The binary row format: 7-bit encoded ints and string lengths, little-endian floats.
    bool ParseDataRow(std::span<const uint8_t> bytes, std::string& error);

protected:
    // Reads the id and then the columns in order; called by both parse operations.
    virtual void Read(DataRowReader& reader) = 0;
    // Runs after every successful parse (for values derived from the columns).
    virtual void AfterParse() {}

    int m_Id = 0;

private:
    bool ParseWith(DataRowReader& reader, std::string& error);
};

// A loaded table: rows in file order, found by id.
template <typename T>
class DataTable {
public:
    explicit DataTable(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    size_t Count() const { return m_rows.size(); }
    bool HasDataRow(int id) const { return m_byId.count(id) != 0; }
    const T* GetDataRow(int id) const {
        auto it = m_byId.find(id);
        return it == m_byId.end() ? nullptr : it->second;
    }
    const std::vector<std::unique_ptr<T>>& GetAllDataRows() const { return m_rows; }
    std::vector<const T*> GetDataRows(const std::function<bool(const T&)>& condition) const {
        std::vector<const T*> out;
        for (const auto& row : m_rows) {
            if (condition(*row)) {
                out.push_back(row.get());
            }
        }
        return out;
    }

    // False (and the table unchanged) for a second row with an id already held.
    bool AddDataRow(std::unique_ptr<T> row) {
        if (HasDataRow(row->Id())) {
            return false;
        }
        m_byId[row->Id()] = row.get();
        m_rows.push_back(std::move(row));
        return true;
    }

private:
    std::string m_name;
    std::vector<std::unique_ptr<T>> m_rows;
    std::unordered_map<int, const T*> m_byId;
};

}  // namespace Zandrel
