// zandrel-levelcheck FILE...: checks level scenes against the names the game looks up.
#include <string>
#include <vector>

#include "app/CheckLevel.h"

int main(int argc, char** argv) {
    return Zandrel::RunCheckLevel(std::vector<std::string>(argv + 1, argv + argc));
}
