#include "platform/framework/DataTable.h"

#include "platform/framework/DataRowReaders.h"

namespace Zandrel {

bool DataRowBase::ParseDataRow(std::string_view dataRowString, std::string& error) {
    TextRowReader reader(dataRowString);
    Read(reader);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    AfterParse();
    return true;
}

bool DataRowBase::ParseDataRow(std::span<const uint8_t> bytes, std::string& error) {
    BinaryRowReader reader(bytes);
    Read(reader);
    if (!reader.Ok()) {
        error = reader.Error();
        return false;
    }
    AfterParse();
    return true;
}

}  // namespace Zandrel
