#pragma once

#include <memory>
#include <string>
#include <string_view>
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

// Logs the failed row and returns "<fileName>:<line>: <reason>".
std::string DataRowParseError(std::string_view fileName, const DataLine& line,
                              std::string_view reason);
std::string DuplicateDataRowError(std::string_view fileName, const DataLine& line, int id,
                                  std::string_view tableName);

// Replaces the table's rows by the text's, one row per line. On a bad row or a repeated id
// the table keeps its old rows and error names the file and line.
template <typename T>
bool LoadDataTable(DataTable<T>& table, std::string_view text, std::string_view fileName,
                   std::string& error) {
    DataTable<T> loaded(table.Name());
    for (const DataLine& line : SplitDataLines(text)) {
        auto row = std::make_unique<T>();
        std::string reason;
        if (!row->ParseDataRow(line.Text, reason)) {
            error = DataRowParseError(fileName, line, reason);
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
