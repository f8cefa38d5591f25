#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace Zandrel {

// One run of the game: the engine, the component hub, the loaded content and the saved record.
// Front ends (headless, desktop, tests) drive it one Frame at a time.
class GameSession {
public:
    struct Setup {
        std::filesystem::path assetsDir;
        std::filesystem::path dataDir;
        uint64_t seed = 1;
    };

    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the settings and every shipped asset. False, with the reason naming the file, when
    // the content cannot be played.
    bool Start(std::string& error);
    // One frame of the loop; whatever the frame handed to the settings store is on disk after it.
    void Frame(float deltaSeconds);

    Engine& GetEngine() { return *m_engine; }
    std::filesystem::path SettingsFile() const;

private:
    Setup m_setup;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace Zandrel
