#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel::TestSupport {

// A row with one column of each kind, in the order id, int, float, bool, string.
class TestDataRow : public DataRowBase {
public:
    int Count = 0;
    float Speed = 0;
    bool Enabled = false;
    std::string Label;
    int AfterParseCalls = 0;

protected:
    void Read(DataRowReader& reader) override {
        m_Id = reader.ReadId();
        Count = reader.ReadInt();
        Speed = reader.ReadFloat();
        Enabled = reader.ReadBool();
        Label = reader.ReadString();
    }
    void AfterParse() override { ++AfterParseCalls; }
};

}  // namespace Zandrel::TestSupport
