/*
 * Reads a form row in column order and derives the asset path from the name before going on to the
 * group and flags.
 */
#include "data/DRUIForm.h"

#include "platform/framework/AssetUtility.h"

namespace Zandrel {

void DRUIForm::Read(DataRowReader& reader) {
    m_Id = reader.ReadId();
    AssetName = reader.ReadString();
    UIFormAsset = AssetUtility::GetUIFormAsset(AssetName);
    UIGroupName = reader.ReadString();
    AllowMultiInstance = reader.ReadBool();
    PauseCoveredUIForm = reader.ReadBool();
}

}  // namespace Zandrel
