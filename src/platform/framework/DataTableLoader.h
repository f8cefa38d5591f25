#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// One line of a data text file that holds a row or a config entry.
struct DataLine {
    std::string_view Text;  // without the "\n" or "\r\n"
    size_t Number;          // counted from 1
};

// Splits at "\n" (a "\r" before it is dropped), leaves out "#" comment lines and the empty
// piece after the last newline. Every other line is kept, empty ones in the middle included.
std::vector<DataLine> SplitDataLines(std::string_view text);

// "<fileName>:<line>: <reason>".
std::string DataRowError(std::string_view fileName, const DataLine& line, std::string_view reason);
// Logs the failed row and returns DataRowError.
std::string DataRowParseError(std::string_view fileName, const DataLine& line,
                              std::string_view reason);
std::string DuplicateDataRowError(std::string_view fileName, const DataLine& line, int id,
                                  std::string_view tableName);

// A loader's own check of a parsed row: why the row cannot be used, empty when it can.
template <typename T>
using DataRowCheck = std::function<std::string(const T&)>;

// Replaces the table's rows by the text's, one row per line. On a bad row, a row that check
// refuses or a repeated id the table keeps its old rows and error names the file and line.
template <typename T>
bool LoadDataTable(DataTable<T>& table, std::string_view text, std::string_view fileName,
                   std::string& error, const std::type_identity_t<DataRowCheck<T>>& check = {}) {
    DataTable<T> loaded(table.Name());
    for (const DataLine& line : SplitDataLines(text)) {
        auto row = std::make_unique<T>();
        std::string reason;
        if (!row->ParseDataRow(line.Text, reason)) {
            error = DataRowParseError(fileName, line, reason);
            return false;
        }
        if (check && !(reason = check(*row)).empty()) {
            error = DataRowError(fileName, line, reason);
            return false;
        }
        int id = row->Id();
        if (!loaded.AddDataRow(std::move(row))) {
            error = DuplicateDataRowError(fileName, line, id, table.Name());
            return false;
        }
    }
    table = std::move(loaded);
    return true;
}

}  // namespace Zandrel
