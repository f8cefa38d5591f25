#include <cstdio>
#include <string>
#include <vector>

#include "app/CheckLevel.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/LevelPlayer.h"
#ifdef ZANDREL_HAS_DESKTOP
#include "app/desktop/DesktopMain.h"
#endif

// zandrel [options]            opens the game's window when there is a display, else runs the
//                              game loop headless for a while
// zandrel play [options]       plays levels with the autoplay finger
// zandrel check-level FILE...  checks level scenes against the naming contract
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "check-level") {
        return Zandrel::RunCheckLevel({args.begin() + 1, args.end()});
    }
    Zandrel::CommandLineResult parsed = Zandrel::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "zandrel: %s\n\n%s", parsed.error.c_str(),
                     Zandrel::UsageText("zandrel").c_str());
        return 2;
    }
    if (parsed.commandLine.help) {
        std::fputs(Zandrel::UsageText("zandrel").c_str(), stdout);
        return 0;
    }
    if (parsed.commandLine.play && !parsed.commandLine.screenshot) {
        return Zandrel::RunPlay(parsed.commandLine);
    }
#ifdef ZANDREL_HAS_DESKTOP
    const Zandrel::CommandLine& line = parsed.commandLine;
    if (!line.play && !line.headless && !line.screenshot && Zandrel::HasDisplay()) {
        return Zandrel::RunDesktop(line);
    }
#endif
    return Zandrel::RunHeadless(parsed.commandLine);
}
