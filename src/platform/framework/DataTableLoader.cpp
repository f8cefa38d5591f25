/*
 * Cuts data text into numbered lines and words the errors for rows that cannot be loaded. The
 * lines are views into the caller's text, which must outlive them.
 */
#include "platform/framework/DataTableLoader.h"

#include "platform/framework/Format.h"
#include "platform/framework/Log.h"
#include "platform/text/Utf8.h"

namespace Zandrel {

std::vector<DataLine> SplitDataLines(std::string_view text) {
    std::vector<DataLine> lines;
    size_t number = 0;
    while (!text.empty()) {
        // Counted before comment lines are skipped, so the number matches the line in the file.
        ++number;
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.front() == '#') {
            continue;
        }
        lines.push_back({line, number});
    }
    return lines;
}

std::string DataRowError(std::string_view fileName, const DataLine& line, std::string_view reason) {
    return Format("{0}:{1}: {2}", fileName, line.Number, reason);
}

std::string DataRowParseError(std::string_view fileName, const DataLine& line,
                              std::string_view reason) {
    Log::Warning("Can not parse data row string '{0}'.", PrintableText(line.Text));
    return DataRowError(fileName, line, reason);
}

// Unlike DataRowParseError this logs nothing; the message is only returned.
std::string DuplicateDataRowError(std::string_view fileName, const DataLine& line, int id,
                                  std::string_view tableName) {
    return Format("{0}:{1}: Already exist '{2}' in data table '{3}'.", fileName, line.Number, id,
                  tableName);
}

}  // namespace Zandrel
