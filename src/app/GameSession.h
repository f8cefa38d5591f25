#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/StandInPlugins.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"

namespace Zandrel {

// One run of the game: the engine, the component hub and the start-up procedures that load
// the content and start the first level. Front ends (headless, desktop, tests) drive it one
// Frame at a time.
class GameSession {
public:
    struct Setup {
        std::filesystem::path assetsDir;
        std::filesystem::path dataDir;
        uint64_t seed = 1;
        // Frame time of the start-up frames.
        float frameSeconds = 1.0f / 60.0f;
        // What answers the game's plug-in calls; not owned, it must outlive the session. None:
        // the session's own stand-in.
        PluginBackend* plugins = nullptr;
    };

    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the start-up procedures until the game procedure has taken over. False, with the
    // reason naming the file, when the content cannot be played. A data folder that cannot keep
    // the saved game is told at once and does not stop the game.
    bool Start(std::string& error);
    // One frame of the loop; whatever the frame handed to the settings store is on disk after it.
    void Frame(float deltaSeconds);
    // Why the game cannot go on (content that failed to load, a level scene that cannot be
    // read); none while all is well.
    std::optional<std::string> Error() const;

    // Writes what the frames handed to the settings store and is not on disk yet. None when the
    // saved game is then on disk, else why it is not.
    std::optional<std::string> Save();

    // Where the game's sound goes from now on (after Start; until then it is heard nowhere and
    // only kept in time).
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    Engine& GetEngine() { return *m_engine; }
    // The session's own stand-in for the plug-ins; none when the setup gave other plug-ins.
    const StandInPlugins* StandIn() const { return m_standIn.get(); }
    std::filesystem::path SettingsFile() const;

private:
    void AddProcedures();
    bool InMainProcedure() const;

    Setup m_setup;
    // Before the engine, whose plug-in bridge points at it.
    std::unique_ptr<StandInPlugins> m_standIn;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace Zandrel
