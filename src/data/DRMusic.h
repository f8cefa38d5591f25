#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A music track.
class DRMusic final : public DataRowBase {
public:
    std::string AssetName;
    // The track's file, made once: the music is asked for at every touch of a run.
    std::string AssetPath;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
