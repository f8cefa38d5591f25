#include "data/DRUIForm.h"

namespace Zandrel {

void DRUIForm::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    UIGroupName = reader.ReadString();
    AllowMultiInstance = reader.ReadBool();
    PauseCoveredUIForm = reader.ReadBool();
}

}  // namespace Zandrel
