#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A framework scene with its background music (not loaded by the game).
class DRScene final : public DataRowBase {
public:
    std::string AssetName;
    int BackgroundMusicId = 0;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
