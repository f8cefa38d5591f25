#pragma once

#include <string>
#include <vector>

namespace Zandrel {

// The check-level command: reads each level scene file and prints its problems to standard
// output. 0 when every file passes, 1 when one has an error or cannot be read, 2 (with the
// usage on standard error) when no file is given or an
// argument is an option.
int RunCheckLevel(const std::vector<std::string>& files);

}  // namespace Zandrel
