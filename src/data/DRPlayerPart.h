#pragma once

#include <string>

#include "data/DataEnums.h"
#include "platform/framework/DataTable.h"

namespace Zandrel {

// A wearable part of a character (not loaded by the game). The typed fields are filled by
// Parse, not by reading the row.
class DRPlayerPart final : public DataRowBase {
public:
    std::string KeyName;
    int Gender = 0;
    int Part = 0;
    int SuitType = 0;
    int ConflictPart = 0;

    PlayerPartGender PartGender = PlayerPartGender::Boy;
    PlayerPart EPart = PlayerPart::Body;
    PlayerPart EConflictPart = PlayerPart::None;
    PlayerPartSuitType ESuitType = PlayerPartSuitType::None;

    // Fills the typed fields from the read columns: Gender 1 is Girl, anything else Boy.
    DRPlayerPart& Parse();

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
