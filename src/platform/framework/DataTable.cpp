/*
 * Runs a row's Read on a text or a binary reader, then checks the reader once, because it
 * remembers the first failure.
 */
#include "platform/framework/DataTable.h"

#include "platform/framework/DataRowReaders.h"

namespace Zandrel {

bool DataRowBase::ParseDataRow(std::string_view dataRowString, std::string& error) {
    TextRowReader reader(dataRowString);
    return ParseWith(reader, error);
}

bool DataRowBase::ParseDataRow(std::span<const uint8_t> bytes, std::string& error) {
    BinaryRowReader reader(bytes);
    return ParseWith(reader, error);
}

bool DataRowBase::ParseWith(DataRowReader& reader, std::string& error) {
    Read(reader);
    // On failure AfterParse is skipped, and the fields may already hold part of the row.
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    AfterParse();
    return true;
}

}  // namespace Zandrel
