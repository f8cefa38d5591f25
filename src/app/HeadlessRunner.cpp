#include "app/HeadlessRunner.h"

namespace Zandrel {

int RunHeadless(const CommandLine&) {
    return 0;
}

}  // namespace Zandrel
