#pragma once

#include <string>
#include <vector>

namespace Zandrel {

// The check-level command: reads each level scene file and prints one line per problem,
// "FILE: error: reason" or "FILE: warning: reason", and "FILE: ok" for a file that passes.
// 0 when every file passes, 1 when one has an error or cannot be read; --help prints the
// usage (0); no file or another option is a bad argument (2, the usage on standard error).
int RunCheckLevel(const std::vector<std::string>& files);

}  // namespace Zandrel
