#pragma once

#include <string>

#include "platform/framework/DataTable.h"

namespace Zandrel {

// A level: the scene it is played in. Ids run 1..row count.
class DRLevel final : public DataRowBase {
public:
    std::string SceneName;

protected:
    void Read(DataRowReader& reader) override;
};

}  // namespace Zandrel
